#include "proto/schemas.h"

#include "proto/calculations.pb.h"
#include "proto/prj_manager.pb.h"
#include "proto/workdata.pb.h"

#include <google/protobuf/descriptor.h>

namespace schemas {

const std::vector<std::string> &schemaFileNames()
{
    static const std::vector<std::string> names{
        "calculations.proto", "prj_manager.proto", "workdata.proto"};
    return names;
}

bool registerSchemas()
{
    GOOGLE_PROTOBUF_VERIFY_VERSION;

    // One message of each file: the reference keeps the file's object in the
    // link, and asking for the descriptor finishes its registration now.
    const google::protobuf::Descriptor *const touched[] = {
        project_cal::Cal_Base::descriptor(),
        project_manager::ProjectManager::descriptor(),
        project_workdata::WorkData::descriptor(),
    };
    for (const google::protobuf::Descriptor *d : touched) {
        if (!d)
            return false;
    }

    const google::protobuf::DescriptorPool *pool =
        google::protobuf::DescriptorPool::generated_pool();
    for (const std::string &name : schemaFileNames()) {
        if (!pool->FindFileByName(name))
            return false;
    }
    return true;
}

}  // namespace schemas
