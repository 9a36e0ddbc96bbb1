/*
 * Derives a window's frame from its style bits and keeps coordinates within limits.
 * AdjustWindowRect grows a client rectangle by the same Frame that FrameOf hands to other callers,
 * so their sums agree.
 */
#include "Geometry.h"

#include <algorithm>

namespace {

constexpr int captionHeight = 23;
constexpr int sizingFrame = 4;
constexpr int fixedFrame = 3;
constexpr int thinBorder = 1;

int BorderOf(DWORD style) {
    // The widest border is tested first, because a style can carry several of these bits.
    if (style & WS_THICKFRAME) return sizingFrame;
    if (style & WS_DLGFRAME) return fixedFrame;
    if (style & WS_BORDER) return thinBorder;
    return 0;
}

}  // namespace

Frame FrameOf(DWORD style) {
    int border = BorderOf(style);
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so both bits must be set. With
    // WS_THICKFRAME added, the top becomes 4 + 23 = 27.
    int caption = (style & WS_CAPTION) == WS_CAPTION ? captionHeight : 0;
    return Frame{border, border + caption, border, border};
}

int ClampPosition(long long position) {
    return static_cast<int>(std::clamp<long long>(position, -coordinateLimit - 1, coordinateLimit));
}

int ClampSize(long long size) {
    return static_cast<int>(std::clamp<long long>(size, 1, coordinateLimit));
}

BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL) {
    if (!rect) return FALSE;
    Frame frame = FrameOf(style);
    rect->left -= frame.left;
    rect->top -= frame.top;
    rect->right += frame.right;
    rect->bottom += frame.bottom;
    return TRUE;
}
