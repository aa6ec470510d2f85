> flood
