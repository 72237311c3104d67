#include "views/listgeometry.h"

#include "views/drawlist.h"

int32_t positionTop(int k, int32_t listTop) { return listTop + static_cast<int32_t>(k + 5) * lineHeight; }
int positionAt(int32_t, int32_t) { return -1; }
int boardSideAt(int, int) { return -1; }
bool inRangeMargin(int x, int listLeft) { return x - listLeft <= screenPixels(10); }
MarkRect selectionMark(int, int, int32_t) { return {}; }
MarkRect pickMark(int, int, int32_t) { return {}; }
MarkRect rangeMark(int, int, int, int32_t) { return {}; }
