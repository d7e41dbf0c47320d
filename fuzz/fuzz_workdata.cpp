// Reads any bytes as a recovery file, the way the data-source page does (a
// partial parse of one WorkData from a stream), then reads what the wizard
// reads of it. Whatever the parse keeps must encode to bytes that read back
// to the same encoding; anything else stops the run.
#include "proto/schemas.h"
#include "proto/workdata.pb.h"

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
    volatile double sink = wd.filetype();
    const auto &eh = wd.edi().edihder();
    sink = eh.editype() + eh.zukang() + eh.rotate() + eh.angle() + eh.latref() + eh.lonref();
    sink = wd.lfs().hder().type();
    sink = wd.gdp_v8().hder().type() + wd.gdp_v8().hder().angle() + wd.gdp_v8().hder().has_angle();
    sink = wd.avg().hder().type() + wd.avg().hder().angle() + wd.avg().hder().has_angle();
    size_t paths = 0;
    for (const auto &s : wd.edi().sheet())
        paths += s.path().size();
    for (const auto &s : wd.lfs().sheet())
        paths += s.path().size();
    for (const auto &s : wd.gdp_v8().sheet())
        paths += s.path().size();
    for (const auto &s : wd.avg().sheet())
        paths += s.path().size();
    for (const auto &s : wd.imp().sheet())
        paths += s.path().size();
    sink = static_cast<double>(paths);
    (void)sink;

    // Copies as the data pages take them.
    project_workdata::WorkData_EdiData edi(wd.edi());
    project_workdata::WorkData_AvgData avg(wd.avg());

    const std::string kept = wd.SerializePartialAsString();
    project_workdata::WorkData again;
    if (!again.ParsePartialFromString(kept) || again.SerializePartialAsString() != kept)
        __builtin_trap();
    return 0;
}
