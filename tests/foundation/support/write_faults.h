#pragma once

#include "foundation/files.h"

#include <QString>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>

namespace quillon::test {

/// While it lives, the writes of every safe save (TSafeFile, WriteFileSafely) and of WriteOverInPlace meet a fault once
/// a file would pass `offset` bytes: a full disk (ENOSPC) or the file-size limit (EFBIG) by default, as the system
/// gives them, with the bytes before the offset written. Given a target, only that file's writes meet it.
///
///     const TWriteFault fullDisk(1000);                 // any file, from its 1000th byte
///     EXPECT_THROW(Save(name), EFileError);
///
/// `Calling` runs a function in place of the fault, once, when a write reaches the offset, and lets the writes go on:
/// with TChildProcess::Freeze in a child, the parent can kill a save at any byte.
class TWriteFault {
public:
    explicit TWriteFault(qint64 offset, int error = ENOSPC, const QString& target = {})
    {
        SetWriteFaultHook([=](const QString& name, qint64 at, qint64 length, int& reason) -> qint64 {
            if (!target.isEmpty() && name != target)
                return length;
            if (at + length <= offset)
                return length;
            reason = error;
            return std::max<qint64>(offset - at, 0);
        });
    }

    static TWriteFault Calling(qint64 offset, std::function<void()> reached, const QString& target = {})
    {
        return TWriteFault(offset, std::move(reached), target);
    }

    ~TWriteFault() { SetWriteFaultHook({}); }
    Q_DISABLE_COPY_MOVE(TWriteFault)

private:
    TWriteFault(qint64 offset, std::function<void()> reached, const QString& target)
    {
        // The hook is copied for each write, so that whether it was reached is kept apart.
        SetWriteFaultHook(
            [=, done = std::make_shared<bool>(false)](const QString& name, qint64 at, qint64 length, int&) -> qint64 {
                if (*done || (!target.isEmpty() && name != target) || at + length <= offset)
                    return length;
                if (at < offset)
                    return offset - at; // written first; the rest is asked for again at the offset
                *done = true;
                reached();
                return length;
            });
    }
};

} // namespace quillon::test
