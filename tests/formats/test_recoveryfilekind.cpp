/*
 * Checks recoveryFileKind, which takes a file's bytes and the expected kind of data (0 to 6) and
 * answers whether they hold a stash, an encoded WorkData message or neither, and
 * classifyRecoveryFile, which does the same from a path. For each kind, cases() builds a stash and
 * a message of that kind, of the neighbouring kind, and one byte short, plus empty,
 * receiver-coordinate and random files; six hand-made messages follow. In these cases only a whole
 * stash or message whose kind matches counts.
 */
#include "formats/coordfiles.h"
#include "formats/recoveryfilekind.h"
#include "formats/stashfile.h"
#include "proto/workdata.pb.h"
#include "filetestsupport.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <ostream>
#include <random>
#include <string>
#include <vector>

// Lets gtest print a RecoveryFileKind by name in failure messages; the names are indexed by the
// enum's integer value, so their order must follow the enum's.
void PrintTo(RecoveryFileKind kind, std::ostream *os)
{
    const char *names[] = {"Neither", "Stash", "WorkDataMessage"};
    *os << names[int(kind)];
}

namespace {

using project_workdata::WorkData;

constexpr int kindCount = 7;  // kinds of data 0 to 6

QByteArray bytesOf(const std::string &s)
{
    // The size is passed explicitly, so zero bytes inside an encoding are kept.
    return QByteArray(s.data(), int(s.size()));
}

// The message with every required field, encoded.
QByteArray encode(const WorkData &m)
{
    std::string s;
    // SerializeToString refuses a message that lacks a required field; the cases that need such a
    // message use SerializePartialAsString instead.
    if (!m.SerializeToString(&s))
        ADD_FAILURE() << "a test message lacks a required field";
    return bytesOf(s);
}

// A complete message of the kind, its block filled where the kind has one.
WorkData messageOfKind(int kind)
{
    WorkData m;
    // filetype carries the kind; the noKind case below clears it and expects Neither.
    m.set_filetype(kind);
    switch (kind) {
    // Kinds 0, 1, 2, 3 and 5 fill their block's required fields; kinds 4 and 6 carry only
    // filetype.
    case 0: {
        auto *h = m.mutable_edi()->mutable_edihder();
        h->set_editype(0);
        h->set_zukang(33);
        h->set_rotate(1);
        h->set_angle(0.0);
        h->set_latref(40.0);
        h->set_lonref(117.0);
        m.mutable_edi()->add_sheet()->set_path("/survey/edi");
        break;
    }
    case 1:
        m.mutable_lfs()->mutable_hder()->set_type(4);
        break;
    case 2:
        m.mutable_gdp_v8()->mutable_hder()->set_type(3);
        break;
    case 3:
        m.mutable_avg()->mutable_hder()->set_type(2);
        break;
    case 5: {
        auto *sheet = m.mutable_imp()->add_sheet();
        sheet->set_filetype(5);
        sheet->set_databegin(0);
        sheet->set_dataend(1);
        sheet->set_path("/survey/a.imp");
        break;
    }
    default:
        break;
    }
    return m;
}

QByteArray stashOfKind(int kind)
{
    StashContents s;
    // D1Type carries the kind; the single tab holds one default receiver.
    s.settings.D1Type = kind;
    StashTab tab;
    tab.path = QStringLiteral("/survey/线1");
    tab.set.rx = {define_Rx{}};
    s.tabs = {tab};
    return encodeStash(s);
}

struct Case {
    std::string name;
    QByteArray bytes;
    int kind;
    RecoveryFileKind expected;
};

// Nine cases per kind make 63 for kinds 0 to 6; the six hand-made ones bring the total to 69.
std::vector<Case> cases(const QByteArray &rxFile)
{
    std::vector<Case> c;
    for (int kind = 0; kind < kindCount; ++kind) {
        const std::string k = std::to_string(kind);
        // The mismatching neighbour; for kind 6 it is (6 + 1) % 7 = 0.
        const int other = (kind + 1) % kindCount;
        c.push_back({"stash of kind " + k, stashOfKind(kind), kind, RecoveryFileKind::Stash});
        c.push_back({"stash of kind " + std::to_string(other) + " for kind " + k, stashOfKind(other), kind,
                     RecoveryFileKind::Neither});
        // chopped(1) drops the last byte, leaving the stash one byte short.
        c.push_back({"cut stash of kind " + k, stashOfKind(kind).chopped(1), kind, RecoveryFileKind::Neither});
        c.push_back({"message of kind " + k, encode(messageOfKind(kind)), kind,
                     RecoveryFileKind::WorkDataMessage});
        c.push_back({"message of kind " + std::to_string(other) + " for kind " + k,
                     encode(messageOfKind(other)), kind, RecoveryFileKind::Neither});
        c.push_back({"cut message of kind " + k, encode(messageOfKind(kind)).chopped(1), kind,
                     RecoveryFileKind::Neither});
        c.push_back({"empty file for kind " + k, QByteArray(), kind, RecoveryFileKind::Neither});
        c.push_back({"receiver coordinate file for kind " + k, rxFile, kind, RecoveryFileKind::Neither});
        // A different seed per kind, so the seven random files differ.
        c.push_back({"random bytes for kind " + k, randomBytes(2048, 7u + unsigned(kind)), kind,
                     RecoveryFileKind::Neither});
    }
    // The parse's default kind is MT's: nothing but a message that names it counts.
    c.push_back({"first byte zero", QByteArray("\x00\x08\x03\x12\x05", 5), 0, RecoveryFileKind::Neither});
    // Trailing bytes after a whole message make it Neither, so the message must be the whole file.
    c.push_back({"message followed by a zero byte", encode(messageOfKind(0)) + QByteArray(1, '\0'), 0,
                 RecoveryFileKind::Neither});
    c.push_back({"message followed by a zero tag and more", encode(messageOfKind(3)) + QByteArray("\x00\x08\x03", 3),
                 3, RecoveryFileKind::Neither});

    // The three cases below encode with SerializePartialAsString, since encode would report the
    // missing field as a test failure.
    WorkData noHeader = messageOfKind(0);
    noHeader.mutable_edi()->mutable_edihder()->clear_lonref();
    c.push_back({"MT message whose header lacks a field", bytesOf(noHeader.SerializePartialAsString()), 0,
                 RecoveryFileKind::Neither});
    WorkData noKind = messageOfKind(2);
    noKind.clear_filetype();
    c.push_back({"message without its kind", bytesOf(noKind.SerializePartialAsString()), 0,
                 RecoveryFileKind::Neither});
    WorkData sheetWithoutPath = messageOfKind(5);
    sheetWithoutPath.mutable_imp()->mutable_sheet(0)->clear_path();
    c.push_back({".imp message whose sheet lacks its path", bytesOf(sheetWithoutPath.SerializePartialAsString()),
                 5, RecoveryFileKind::Neither});
    return c;
}

TEST(RecoveryFileKind, WhatAFileIsForEachKind)
{
    QTemporaryDir dir;
    const QString rxPath = dir.filePath(QStringLiteral("line_Rx.txt"));
    define_Rx a, b;
    b.x = 125.5;
    b.y = -3.0e5;
    ASSERT_TRUE(writeRxCoordinateFile({a, b}, rxPath, false));
    const QByteArray rxFile = readFileBytes(rxPath);
    // Guards against an empty file, which would only repeat the empty-file case.
    ASSERT_FALSE(rxFile.isEmpty());

    int n = 0;
    for (const Case &c : cases(rxFile)) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(recoveryFileKind(c.bytes, c.kind), c.expected);
        // The same through a file, for a few of them.
        if (n++ % 5 == 0) {
            const QString path = dir.filePath(QStringLiteral("case%1").arg(n));
            writeFileBytes(path, c.bytes);
            EXPECT_EQ(classifyRecoveryFile(path, c.kind), c.expected);
        }
    }
}

TEST(RecoveryFileKind, AFileThatCannotBeReadIsNeither)
{
    QTemporaryDir dir;
    // A path that does not exist and a path that is a folder both answer Neither.
    EXPECT_EQ(classifyRecoveryFile(dir.filePath(QStringLiteral("missing.@")), 0), RecoveryFileKind::Neither);
    EXPECT_EQ(classifyRecoveryFile(dir.path(), 0), RecoveryFileKind::Neither);
}

} // namespace
