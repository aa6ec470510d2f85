// Value-store primitives: the collector and the free-space figures.
#pragma once

// Handlers of "recycle", "space" and "freespace".
void primRecycle();
void primSpace();
void primFreespace();
