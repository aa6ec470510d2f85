# Angles in degrees; "sin" and "cos" reduce into 0..360 and are exact at
# the axes, "tan" is not reduced.
> sendl sin 30
0.5
> sendl sin 90
1
> sendl sin 270
-1
> sendl sin 0
0
> sendl sin 360
0
> sendl sin 180
0
> sendl sin 540
0
> sendl sin -180
0
> sendl sin 390
0.5
> sendl sin -30
-0.5
> sendl cos 0
1
> sendl cos 60
0.5
> sendl cos 180
-1
> sendl cos 90
0
> sendl cos 270
0
> sendl cos 450
0
> sendl cos -90
0
> sendl tan 45
1
> sendl tan 90
1.63312393532e+16
> sendl arctan 1
45
> sendl arctan -1
-45
> sendl arctan 0
0
> sendl atan2 0 1
90
> sendl atan2 -1 0
180
> sendl atan2 1 0
0
> sendl atan2 1 1
45
> sendl atan2 0 -1
-90
> sendl atan2 -1 -1
-135
