/*
 * Keeps a worksheet's cells as fixed-form records: row and column as 32-bit integers, a kind byte,
 * then either a 32-bit length and that many UTF-8 bytes or a double. Put appends records while
 * keys keep rising, buffering up to 256 KiB before writing them to a temporary file opened on the
 * first flush; any other write goes into a sorted override map. ForEach replays the file in
 * blocks, then the buffer, merging the overrides in by key so each cell is visited once in
 * ascending order.
 */
#include "platform/xls/cell_store.h"

#include <QDir>
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstring>

#include "platform/xls/xls_error.h"

namespace kavro::platform {

namespace {

// The buffer is written out when it holds this much.
constexpr qsizetype kFlushSize = 256 * 1024;

// Copies the value's bytes in the machine's own order; ReadRaw reads them back in the same order
// within this process.
template <typename T>
void AppendRaw(QByteArray& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <typename T>
T ReadRaw(const char*& at) {
    T value;
    // memcpy because records have no alignment: a record's double can start at any byte.
    std::memcpy(&value, at, sizeof value);
    at += sizeof value;
    return value;
}

// Reads exactly `size` bytes, raising on a short read.
void ReadExactly(QFile& file, char* into, qint64 size) {
    if (file.read(into, size) != size) {
        throw EXLSError(QStringLiteral("Cannot read back the cells kept in %1: %2")
                            .arg(file.fileName(), file.errorString()));
    }
}

}  // namespace

void TCellStore::Put(int row, int col, TCellValue value) {
    assert(row >= 0 && col >= 0);
    const TKey key{row, col};
    // Writes of (0,0), (0,1), (1,0) are appended; writing (0,1) or (1,0) again is not greater than
    // the last key (1,0), so it goes to the overrides.
    if (!hasStreamed_ || key > lastStreamed_) {
        Append(row, col, value);
        lastStreamed_ = key;
        hasStreamed_ = true;
    } else {
        overrides_[key] = std::move(value);
    }
}

void TCellStore::Clear() {
    // Dropping the temporary file also removes it, as QTemporaryFile does by default.
    spill_.reset();
    buffer_.clear();
    hasStreamed_ = false;
    lastStreamed_ = {-1, -1};
    overrides_.clear();
}

void TCellStore::OpenSpill() {
    spill_ =
        std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/kavro-cells-XXXXXX"));
    if (!spill_->open()) {
        const QString reason = spill_->errorString();
        spill_.reset();
        throw EXLSError(
            QStringLiteral("Cannot make a temporary file for the cells of a worksheet: %1")
                .arg(reason));
    }
}

void TCellStore::Append(int row, int col, const TCellValue& value) {
    AppendRaw(buffer_, qint32(row));
    AppendRaw(buffer_, qint32(col));
    AppendRaw(buffer_, quint8(value.kind));
    if (value.kind == TCellKind::Text) {
        AppendRaw(buffer_, quint32(value.text.size()));
        buffer_.append(value.text);
    } else {
        AppendRaw(buffer_, value.number);
    }
    // Flush only from here: the buffer is bounded by kFlushSize plus one record.
    if (buffer_.size() >= kFlushSize) {
        Flush();
    }
}

void TCellStore::Flush() {
    if (buffer_.isEmpty()) {
        return;
    }
    if (!spill_) {
        OpenSpill();
    }
    // A short write raises; the buffer is kept, as it is only cleared after a full write.
    if (spill_->write(buffer_) != buffer_.size()) {
        throw EXLSError(QStringLiteral("Cannot keep the cells of a worksheet in %1: %2")
                            .arg(spill_->fileName(), spill_->errorString()));
    }
    buffer_.clear();
}

void TCellStore::ForEach(const TVisitor& visit) {
    auto pending = overrides_.begin();
    // Emits the overrides whose keys come before `key`, advancing the shared cursor `pending`;
    // overrides thus interleave with records in key order.
    const auto emitOverridesBefore = [&](const TKey& key) {
        while (pending != overrides_.end() && pending->first < key) {
            visit(pending->first.first, pending->first.second, pending->second);
            ++pending;
        }
    };
    // Replays whole records from [at, end) and returns where the first incomplete one starts.
    const auto replay = [&](const char* at, const char* end) {
        // One value reused for every record; for text it views the window's bytes, valid only
        // while `visit` runs.
        TCellValue value;
        constexpr std::ptrdiff_t kHead = sizeof(qint32) * 2 + sizeof(quint8);
        // A record needs at least its 9-byte head; fewer bytes left means an incomplete record.
        while (end - at >= kHead) {
            const char* record = at;
            const int row = ReadRaw<qint32>(at);
            const int col = ReadRaw<qint32>(at);
            value.kind = TCellKind(ReadRaw<quint8>(at));
            if (value.kind == TCellKind::Text) {
                if (end - at < std::ptrdiff_t(sizeof(quint32))) {
                    // The record's start is returned, so the caller keeps its bytes and completes
                    // them with the next block.
                    return record;
                }
                const quint32 size = ReadRaw<quint32>(at);
                if (end - at < std::ptrdiff_t(size)) {
                    return record;
                }
                value.text = QByteArray::fromRawData(at, qsizetype(size));
                at += size;
            } else {
                if (end - at < std::ptrdiff_t(sizeof(double))) {
                    return record;
                }
                value.number = ReadRaw<double>(at);
                value.text.clear();
            }
            const TKey key{row, col};
            emitOverridesBefore(key);
            // Streamed keys rise strictly, so at most one record matches an override; skipping it
            // leaves `pending` on the override, which is emitted before the next greater key or at
            // the end.
            if (pending != overrides_.end() && pending->first == key) {
                continue;  // written again later: the override is emitted in its place
            }
            visit(row, col, value);
        }
        return at;
    };
    // The file first, read in blocks (a record may span two), then what the buffer still holds.
    if (spill_) {
        // The QFile's write buffer must reach the file before seeking back and reading it.
        if (!spill_->flush() || !spill_->seek(0)) {
            throw EXLSError(QStringLiteral("Cannot read back the cells kept in %1: %2")
                                .arg(spill_->fileName(), spill_->errorString()));
        }
        QByteArray window;
        const qint64 stored = spill_->size();
        // The window keeps the unreplayed tail: a 300 KiB file is read as 256 KiB, replayed up to
        // its last whole record, and the leftover bytes are joined by the next 44 KiB.
        while (spill_->pos() < stored) {
            const qsizetype kept = window.size();
            const qint64 wanted = std::min<qint64>(kFlushSize, stored - spill_->pos());
            window.resize(kept + qsizetype(wanted));
            ReadExactly(*spill_, window.data() + kept, wanted);
            const char* rest = replay(window.constData(), window.constData() + window.size());
            window.remove(0, rest - window.constData());
        }
        // Bytes left after the whole file mean its last record was cut short.
        if (!window.isEmpty()) {
            throw EXLSError(
                QStringLiteral("The cells kept in %1 end inside a cell").arg(spill_->fileName()));
        }
        // Back to the end, so later Flush calls append after the stored records instead of
        // overwriting them.
        if (!spill_->seek(stored)) {
            throw EXLSError(QStringLiteral("Cannot go on keeping cells in %1: %2")
                                .arg(spill_->fileName(), spill_->errorString()));
        }
    }
    // The buffer's records follow those in the file, so they are replayed last.
    replay(buffer_.constData(), buffer_.constData() + buffer_.size());
    // What is left here sorts at or after the last record, such as a rewrite of the last streamed
    // cell, whose record was skipped above.
    while (pending != overrides_.end()) {
        visit(pending->first.first, pending->first.second, pending->second);
        ++pending;
    }
}

}  // namespace kavro::platform
