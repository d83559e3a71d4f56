#pragma once

// Conversion between logical page coordinates and device pixels: a zoom in percent and a scroll origin in pixels.

#include "designer/engine/geometry.h"

namespace quillon {

struct TvDBDScalingSystem {
    int Zoom = 100;
    int XOrg = 0;
    int YOrg = 0;

    int Scale(int v) const { return Nearest(double(v) * Zoom / 100.0); }
    /// A zoom that is not positive gives the value itself rather than a division by zero.
    int Unscale(int v) const { return Zoom > 0 ? Nearest(double(v) * 100.0 / Zoom) : v; }
    QPoint ToDevice(QPoint p) const { return {Scale(p.x()) - XOrg, Scale(p.y()) - YOrg}; }
    TRectL ToDeviceRect(const TRectL& r) const
    {
        return {Scale(r.Left) - XOrg, Scale(r.Top) - YOrg, Scale(r.Right) - XOrg, Scale(r.Bottom) - YOrg};
    }
    QPoint ToLogical(QPoint p) const { return {Unscale(p.x() + XOrg), Unscale(p.y() + YOrg)}; }
    TRectL ToLogicalRect(const TRectL& r) const
    {
        return {Unscale(r.Left + XOrg), Unscale(r.Top + YOrg), Unscale(r.Right + XOrg), Unscale(r.Bottom + YOrg)};
    }
    int XOrgL() const { return Unscale(XOrg); }
    int YOrgL() const { return Unscale(YOrg); }
};

} // namespace quillon
