/*
 * Decides whether a file's bytes hold a stash or a WorkData message of the chosen kind. The strict
 * stash decoder is tried first, then a whole-message protobuf parse. classifyRecoveryFile reads
 * the entire file and hands its bytes to recoveryFileKind.
 */
#include "recoveryfilekind.h"

#include "proto/workdata.pb.h"
#include "stashfile.h"

#include <google/protobuf/io/coded_stream.h>

#include <QFile>

#include <utility>

namespace {

bool isWorkDataOfKind(const QByteArray &bytes, int kind)
{
    project_workdata::WorkData message;
    google::protobuf::io::CodedInputStream in(reinterpret_cast<const uint8_t *>(bytes.constData()),
                                              bytes.size());
    // A zero tag ends a parse early; only a parse that ends at the end of the
    // file has read it all.
    if (!message.MergePartialFromCodedStream(&in) || !in.ConsumedEntireMessage())
        return false;
    // IsInitialized fails when a required field is absent, so a partial parse of foreign bytes is
    // refused.
    return message.IsInitialized() && message.filetype() == kind;
}

} // namespace

RecoveryFileKind recoveryFileKind(const QByteArray &bytes, int kind, StashContents *stash)
{
    // Decoding goes into a local, so *stash changes only for a stash of the chosen kind.
    StashContents read;
    if (decodeStash(bytes, &read)) {
        // A valid stash of another kind is Neither at once and is never tried as WorkData.
        if (read.settings.D1Type != kind)
            return RecoveryFileKind::Neither;
        if (stash)
            *stash = std::move(read);
        return RecoveryFileKind::Stash;
    }
    return isWorkDataOfKind(bytes, kind) ? RecoveryFileKind::WorkDataMessage : RecoveryFileKind::Neither;
}

RecoveryFileKind classifyRecoveryFile(const QString &path, int kind, StashContents *stash)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return RecoveryFileKind::Neither;
    return recoveryFileKind(file.readAll(), kind, stash);
}
