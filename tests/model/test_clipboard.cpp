/*
 * Checks that numbersFromText reads whitespace-separated numbers until the first token that is not
 * one, and that text put on the system clipboard comes back unchanged, both as text and as
 * numbers.
 */
#include "model/clipboard.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

TEST(ClipboardNumbers, ReadsUpToTheFirstNonNumber)
{
    const std::pair<QString, QVector<double>> cases[] = {
        {"1.5\t2\n3 abc 4", {1.5, 2, 3}},
        {"x 1 2", {}},
        {"", {}},
        {"1,5", {1}},
        {"  -2e1\r\n\r\n7\t", {-20, 7}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(numbersFromText(c.first), c.second) << c.first.toStdString();
}

TEST(Clipboard, RoundTripThroughTheSystemClipboard)
{
    int argc = 1;
    char name[] = "test_clipboard";
    char *argv[] = {name, nullptr};
    // The system clipboard is only reachable once a QGuiApplication exists, so this test builds
    // one with a fake argv.
    QGuiApplication app(argc, argv);
    setClipboardText("10\t20\n30");
    EXPECT_EQ(clipboardText(), "10\t20\n30");
    EXPECT_EQ(clipboardNumbers(), (QVector<double>{10, 20, 30}));
    // An empty clipboard gives no numbers at all.
    setClipboardText("");
    EXPECT_TRUE(clipboardNumbers().isEmpty());
}
