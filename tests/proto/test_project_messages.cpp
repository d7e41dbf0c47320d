// The project-manager and calculation-job messages: which of them count as
// complete (required fields, also those inside their parts), and how their
// repeated doubles and unused field numbers travel on the wire.
#include "proto/calculations.pb.h"
#include "proto/prj_manager.pb.h"
#include "wirebytes.h"

#include <gtest/gtest.h>

namespace {

using namespace project_manager;
using namespace project_cal;

#define D_1 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F     // 1.0
#define D_2 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40     // 2.0
#define D_M3 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0xC0    // -3.0

TEST(ProjectMessages, WhenAProjectIsComplete)
{
    EXPECT_TRUE(stprj_config().IsInitialized());
    EXPECT_TRUE(ProjectManager().IsInitialized());

    stprjnet net;
    net.set_filename("n");
    net.set_ip("10.0.0.1");
    net.set_port(8080);
    EXPECT_FALSE(net.IsInitialized());
    net.set_timeout(30);
    EXPECT_TRUE(net.IsInitialized());  // filepath and filecontent may stay unset

    ProjectManager pm;
    stprjinfo *info = pm.add_prjinfo();
    info->set_prjname("survey");
    EXPECT_FALSE(pm.IsInitialized());
    info->set_prjcreatetime("2026-12-15");
    EXPECT_TRUE(pm.IsInitialized());

    *info->add_prjnet() = net;
    info->mutable_cfg();  // an empty configuration is complete
    EXPECT_TRUE(pm.IsInitialized());

    stprj_imp *imp = info->add_prj_imp();
    imp->set_filename("L1.imp");
    imp->set_filepath("/survey");
    EXPECT_FALSE(pm.IsInitialized());
    EXPECT_EQ(pm.InitializationErrorString(), "prjinfo[0].prj_imp[0].filecontent");
    imp->set_filecontent("");
    EXPECT_TRUE(pm.IsInitialized());
}

TEST(ProjectMessages, ImpEntryListsPackedOrUnpacked)
{
    const std::string head = wire({0x0A, 0x01, 'f', 0x12, 0x01, 'p', 0x22, 0x00});
    const std::string unpacked = head + wire({0x51, D_1, 0x51, D_2, 0x59, D_M3});
    const std::string packed = head + wire({0x52, 0x10, D_1, D_2, 0x5A, 0x08, D_M3});
    for (const std::string &in : {unpacked, packed}) {
        stprj_imp imp;
        ASSERT_TRUE(parseFromStream(&imp, in));
        EXPECT_TRUE(imp.IsInitialized());
        ASSERT_EQ(imp.x_size(), 2);
        EXPECT_EQ(imp.x(1), 2.0);
        ASSERT_EQ(imp.y_size(), 1);
        EXPECT_EQ(imp.y(0), -3.0);
        EXPECT_EQ(imp.SerializeAsString(), unpacked);
    }
}

Cal_Base completeBase()
{
    Cal_Base b;
    b.set_mod("mt3d");
    b.set_func("inv");
    b.set_param("-n 4");
    b.set_cmd("run");
    b.set_cmd_filename("job.cmd");
    b.set_cmd_filepath("/jobs");
    b.set_caltype(2);
    b.set_netparam("");
    return b;
}

TEST(CalculationMessages, JobIsCompleteOnlyWithACompleteBase)
{
    EXPECT_EQ(&Cal_Mod2DMT::default_instance().base(), &Cal_Base::default_instance());

    Cal_Mod2DMT job;
    job.set_fytype("TE");
    job.set_rmodfile("m.rho");
    job.set_rdatfile("d.dat");
    job.set_cmd("fwd");
    EXPECT_FALSE(job.IsInitialized());  // no base
    EXPECT_EQ(job.InitializationErrorString(), "base");

    *job.mutable_base() = completeBase();
    EXPECT_TRUE(job.IsInitialized());

    // Each of the common part's required fields is missed when absent.
    const google::protobuf::Descriptor *d = Cal_Base::descriptor();
    const google::protobuf::Reflection *r = Cal_Base::GetReflection();
    int required = 0;
    for (int i = 0; i < d->field_count(); ++i) {
        if (!d->field(i)->is_required())
            continue;
        ++required;
        Cal_Mod2DMT broken = job;
        r->ClearField(broken.mutable_base(), d->field(i));
        EXPECT_FALSE(broken.IsInitialized()) << d->field(i)->name();
        EXPECT_EQ(broken.InitializationErrorString(), "base." + d->field(i)->name());
    }
    EXPECT_EQ(required, 8);
}

TEST(CalculationMessages, SmoothKeepsTheUnusedNumbersAsUnknown)
{
    // rmodfile "r", then a field 6 (unused in this message), then netparam "n".
    const std::string in = wire({0x12, 0x01, 'r', 0x32, 0x01, 'x', 0x42, 0x01, 'n'});
    Cal_Mod3DMT_Smooth job;
    ASSERT_TRUE(parseFromStream(&job, in));
    EXPECT_EQ(job.rmodfile(), "r");
    EXPECT_EQ(job.netparam(), "n");
    EXPECT_EQ(job.unknown_fields().field_count(), 1);
    // Written back after the known fields, so after netparam.
    EXPECT_EQ(job.SerializePartialAsString(),
              wire({0x12, 0x01, 'r', 0x42, 0x01, 'n', 0x32, 0x01, 'x'}));
}

}  // namespace
