// The line assembler and the line queue: the lines do not depend on how the bytes are cut
// into reads, each is a line of the input ended by CR LF, starts with a start character
// and keeps the length bound; the queue keeps the newest lines in order and counts the rest.
#include "FuzzCheck.h"
#include "link/LineQueue.h"

#include <deque>

namespace {

QList<QByteArray> Assemble(const QByteArray& Bytes, qsizetype Chunk) {
    TLineAssembler a;
    QList<QByteArray> lines;
    for (qsizetype i = 0; i < Bytes.size(); i += Chunk)
        a.Feed(Bytes.constData() + i, qMin(Chunk, Bytes.size() - i), lines);
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (Size < 2) return 0;
    const qsizetype chunk = 1 + Data[0];
    const qsizetype capacity = 1 + Data[1] % 8;
    const QByteArray bytes = FuzzBytes(Data + 2, Size - 2);

    const QList<QByteArray> lines = Assemble(bytes, chunk);
    FUZZ_CHECK(Assemble(bytes, 1) == lines);
    FUZZ_CHECK(Assemble(bytes, qMax<qsizetype>(1, bytes.size())) == lines);
    qsizetype from = 0;
    for (const QByteArray& l : lines) {
        FUZZ_CHECK(!l.isEmpty() && l.size() <= MaxLineLength);
        FUZZ_CHECK(l[0] == '$' || l[0] == '!' || l[0] == '\\');
        FUZZ_CHECK(!l.contains('\r'));
        // In input order, each followed by CR LF.
        const qsizetype at = bytes.indexOf(l + "\r\n", from);
        FUZZ_CHECK(at >= 0);
        from = at + l.size() + 2;
    }

    TLineQueue queue(capacity);
    std::deque<QByteArray> taken;
    QList<QByteArray> batch;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        batch.append(lines[i]);
        if (i % 3 == 2) queue.PushAll(batch);
        FUZZ_CHECK(queue.Size() <= capacity);
    }
    queue.PushAll(batch);
    const qsizetype n = queue.TakeAll(taken);
    FUZZ_CHECK(n == qsizetype(taken.size()) && n <= capacity);
    FUZZ_CHECK(qsizetype(queue.Dropped()) + n == lines.size());
    for (qsizetype i = 0; i < n; ++i)
        FUZZ_CHECK(taken[size_t(i)] == lines[lines.size() - n + i]);
    FUZZ_CHECK(queue.Size() == 0);
    return 0;
}
