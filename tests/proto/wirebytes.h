// Helpers of the schema tests: hand-written wire bytes and the parse the
// wizard uses for a recovery file (a partial parse from an input stream).
#pragma once

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/message.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>

inline std::string wire(std::initializer_list<int> bytes)
{
    std::string s;
    for (int b : bytes)
        s.push_back(static_cast<char>(b));
    return s;
}

inline bool parseFromStream(google::protobuf::Message *m, const std::string &bytes)
{
    std::istringstream in(bytes, std::ios::in | std::ios::binary);
    return m->ParsePartialFromIstream(&in);
}

// What a parse kept re-encodes to bytes that read back to the same encoding.
// Unknown groups cut off at the library's nesting limit come back closed, one
// level deeper than a default read allows, so this reads with room to spare.
inline ::testing::AssertionResult keptRereads(const google::protobuf::Message &kept)
{
    const std::string bytes = kept.SerializePartialAsString();
    std::unique_ptr<google::protobuf::Message> again(kept.New());
    google::protobuf::io::CodedInputStream in(reinterpret_cast<const uint8_t *>(bytes.data()),
                                              static_cast<int>(bytes.size()));
    in.SetRecursionLimit(1000);
    if (!again->MergePartialFromCodedStream(&in) || !in.ConsumedEntireMessage())
        return ::testing::AssertionFailure() << "kept fields do not read back";
    if (again->SerializePartialAsString() != bytes)
        return ::testing::AssertionFailure() << "kept fields read back differently";
    return ::testing::AssertionSuccess();
}
