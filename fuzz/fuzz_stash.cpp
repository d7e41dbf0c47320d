// Feeds arbitrary bytes to the stash reader. A file it takes must encode
// back to exactly its bytes (the reader accepts only the layout itself); a
// file it refuses must leave the target as it was.
#include "formats/stashfile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    static const QByteArray untouched = [] {
        StashContents s;
        s.settings.D2FileName = QStringLiteral("untouched");
        s.tabs.resize(1);
        return encodeStash(s);
    }();

    StashContents target;
    target.settings.D2FileName = QStringLiteral("untouched");
    target.tabs.resize(1);
    if (decodeStash(input, &target)) {
        if (encodeStash(target) != input)
            std::abort();
    } else if (encodeStash(target) != untouched) {
        std::abort();
    }
    return 0;
}
