// Helpers of the schema tests: hand-written wire bytes and the parse the
// wizard uses for a recovery file (a partial parse from an input stream).
#pragma once

#include <google/protobuf/message.h>

#include <initializer_list>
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
