// Reads any bytes as a recovery file, the way the data-source page does (a
// partial parse of one WorkData from a stream), then reads what the wizard
// reads of it. Whatever the parse keeps must encode to bytes that read back
// to the same encoding; anything else stops the run. The reads are summed
// as doubles, so no input can overflow them.
#include "proto/schemas.h"
#include "proto/workdata.pb.h"

#include <google/protobuf/io/coded_stream.h>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool registered = schemas::registerSchemas();
    if (!registered)
        __builtin_trap();

    project_workdata::WorkData wd;
    {
        std::istringstream in(std::string(reinterpret_cast<const char *>(data), size),
                              std::ios::in | std::ios::binary);
        wd.ParsePartialFromIstream(&in);
    }

    // The fields the recovery check and the data pages read.
    volatile double sink = 0.0;
    auto use = [&sink](double v) { sink = sink + v; };
    use(wd.filetype());
    const auto &eh = wd.edi().edihder();
    for (double v : {double(eh.editype()), double(eh.zukang()), double(eh.rotate()),
                     eh.angle(), eh.latref(), eh.lonref()})
        use(v);
    use(wd.lfs().hder().type());
    use(wd.gdp_v8().hder().type());
    use(wd.gdp_v8().hder().has_angle() ? wd.gdp_v8().hder().angle() : 0.0);
    use(wd.avg().hder().type());
    use(wd.avg().hder().has_angle() ? wd.avg().hder().angle() : 0.0);
    for (const auto &s : wd.edi().sheet())
        use(s.path().size());
    for (const auto &s : wd.lfs().sheet())
        use(s.path().size());
    for (const auto &s : wd.gdp_v8().sheet())
        use(s.path().size());
    for (const auto &s : wd.avg().sheet())
        use(s.path().size());
    for (const auto &s : wd.imp().sheet())
        use(s.path().size());

    // Copies as the data pages take them.
    project_workdata::WorkData_EdiData edi(wd.edi());
    project_workdata::WorkData_AvgData avg(wd.avg());

    // Unknown groups cut off at the library's nesting limit come back closed,
    // one level deeper than a default read allows, so the check reads with room.
    const std::string kept = wd.SerializePartialAsString();
    project_workdata::WorkData again;
    google::protobuf::io::CodedInputStream in(reinterpret_cast<const uint8_t *>(kept.data()),
                                              static_cast<int>(kept.size()));
    in.SetRecursionLimit(1000);
    if (!again.MergePartialFromCodedStream(&in) || !in.ConsumedEntireMessage()
        || again.SerializePartialAsString() != kept)
        __builtin_trap();
    return 0;
}
