#pragma once

// A paint device that writes what is painted on it as an enhanced metafile: lines, polygons and texts stay lines,
// polygons and texts, in pixels at 96 per inch, and only pixmaps and images become bitmaps. GUI thread.

#include <QByteArray>
#include <QPaintDevice>
#include <QSize>

#include <memory>

class QPicture;

namespace quillon {

class TMetafileEngine;

class TMetafileDevice : public QPaintDevice {
public:
    explicit TMetafileDevice(QSize size);
    ~TMetafileDevice() override;
    TMetafileDevice(const TMetafileDevice&) = delete;
    TMetafileDevice& operator=(const TMetafileDevice&) = delete;

    QPaintEngine* paintEngine() const override;
    /// The whole file: its header, the records painted, and its end. Painting must have ended.
    QByteArray Bytes() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize m_size;
    std::unique_ptr<TMetafileEngine> m_engine;
};

/// The picture on a white ground as a metafile of its size.
QByteArray MetafileOfPicture(const QPicture& picture);

} // namespace quillon
