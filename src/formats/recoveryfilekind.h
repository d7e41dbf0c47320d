// What a file chosen for restoring earlier work is, for the chosen kind of
// data: a stash file of this system, a WorkData message, or neither.
//
// A stash file counts when it is the stash layout exactly (see stashfile.h)
// and its kind of data is the chosen one. A WorkData message counts when the
// whole file parses as one message, every required field is present and
// its filetype is the chosen kind. Neither format carries a mark of its own,
// so the tests are strict on purpose: an empty message parses from any
// empty file with filetype 0 (the MT kind's code), and a text or random
// bytes often parse part of the way, so "parsed up to a point" or "parsed
// with fields missing" never counts.
#pragma once

#include <QByteArray>
#include <QString>

struct StashContents;

enum class RecoveryFileKind { Neither, Stash, WorkDataMessage };

// A stash of the kind is also given in *stash, when that is not null.
RecoveryFileKind recoveryFileKind(const QByteArray &bytes, int kind, StashContents *stash = nullptr);

// Neither when the file cannot be read.
RecoveryFileKind classifyRecoveryFile(const QString &path, int kind, StashContents *stash = nullptr);
