// The stored schemas as the generated descriptor pool knows them, checked
// against hand-written tables of every message: field numbers, names, labels
// and types in declaration order, the message order of each file and the
// file options. The stored format is these tables; a renumbered or retyped
// field breaks every file written by the suite's other programs.
//
// This file includes no generated header on purpose: it reaches the schemas
// only through registerSchemas(), as the program does, so it also shows that
// the call alone brings all three files into the link and the pool.
#include "proto/schemas.h"

#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>

#include <string>
#include <vector>

namespace {

using google::protobuf::Descriptor;
using google::protobuf::DescriptorPool;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;
using google::protobuf::FileOptions;

// Short aliases for the three proto2 labels so each table row fits on one line; LABEL_REQUIRED
// exists only because the files are proto2, which FileHeaderAndOptions checks.
constexpr FieldDescriptor::Label Req = FieldDescriptor::LABEL_REQUIRED;
constexpr FieldDescriptor::Label Opt = FieldDescriptor::LABEL_OPTIONAL;
constexpr FieldDescriptor::Label Rep = FieldDescriptor::LABEL_REPEATED;

// type: "int32", "double", "string", or the name of a message of the same package.
struct Field {
    // Wire field number, compared with FieldDescriptor::number(); a renumbered field changes the
    // bytes every stored file holds for it.
    int number;
    // Compared exactly, so case matters: Cal_Base declares "cmd_fileName" and "netParam" even
    // though the generated C++ accessors are all lower case (set_cmd_filename, set_netparam).
    const char *name;
    // Checked against FieldDescriptor::label(), so turning an optional field into a required one
    // fails here, not only in files that omit it.
    FieldDescriptor::Label label;
    // For scalars compared with type_name(); for message fields the package is prefixed and
    // compared with the referenced message's full name.
    const char *type;
};

// Fields are listed in declaration order and compared by index with Descriptor::field(i), so
// numbers need not be contiguous: Cal_Mod3DMT_Smooth goes from 5 straight to 8.
struct Message {
    const char *name;
    std::vector<Field> fields;
};

// The name is both the key for FindFileByName and, up to its first dot, the suffix of each
// parameterised test's name.
struct SchemaFile {
    const char *name;
    const char *package;
    // Not always equal to the package: prj_manager.proto has package "project_manager" but outer
    // class name "project_message".
    const char *javaOuterClassname;
    // Compared by index with message_type(i), so reordering the declarations fails
    // MessagesInDeclarationOrder even when every field is unchanged.
    std::vector<Message> messages;  // in declaration order
};

// ---- workdata.proto -------------------------------------------------------

const std::vector<Field> gdpHder = {
    {1, "type", Req, "int32"},
    {2, "angle", Opt, "double"},
    {3, "gs", Rep, "WorkData_Gs"},
};

// Shared by WorkData_LfsFileData and WorkData_AvgFileData, whose fields must stay identical; if
// one changes, this table has to be split.
const std::vector<Field> pointFileData = {
    {1, "point", Req, "string"},
    {2, "x", Req, "double"},
    {3, "y", Req, "double"},
    {4, "z", Req, "double"},
    {5, "rate", Rep, "double"},
    {6, "rxBegin", Opt, "int32"},
    {7, "rxEnd", Opt, "int32"},
    {8, "psBegin", Opt, "int32"},
    {9, "psEnd", Opt, "int32"},
    {10, "dataBegin", Opt, "int32"},
    {11, "dataEnd", Opt, "int32"},
};

// The Lfs and Avg sheet messages differ only in the element type of field 4; passing
// "WorkData_LfsFileData" makes data expected as project_workdata.WorkData_LfsFileData.
std::vector<Field> pointSheetData(const char *fileDataType)
{
    return {
        {1, "path", Req, "string"},
        {2, "angle", Req, "double"},
        {3, "GsName", Req, "string"},
        {4, "data", Rep, fileDataType},
    };
}

// Twenty-four messages, with the root WorkData last after every type it refers to. In
// WorkData_Data the optional res (6) sits between required fields, so labels do not follow number
// order.
const SchemaFile workdata = {
    "workdata.proto", "project_workdata", "project_workdata", {
    {"WorkData_Gs", {
        {1, "gsid", Req, "int32"},
        {2, "x", Req, "double"},
        {3, "y", Req, "double"},
        {4, "z", Req, "double"},
        {5, "angle1", Req, "double"},
        {6, "angle2", Req, "double"},
        {7, "angle3", Req, "double"},
        {8, "txlx", Req, "double"},
        {9, "txly", Req, "double"},
        {10, "flag", Opt, "string"},
        {11, "res", Opt, "string"},
        {12, "name", Opt, "string"},
    }},
    {"WorkData_Ps", {
        {1, "psid", Req, "int32"},
        {2, "gsid", Req, "int32"},
        {3, "freq", Req, "double"},
        {4, "moment", Req, "double"},
        {5, "phase", Req, "double"},
        {6, "npol", Opt, "int32"},
        {7, "res", Opt, "string"},
    }},
    {"WorkData_Rx", {
        {1, "rxid", Req, "int32"},
        {2, "x", Req, "double"},
        {3, "y", Req, "double"},
        {4, "z", Req, "double"},
        {5, "flag", Opt, "string"},
        {6, "res", Opt, "string"},
    }},
    {"WorkData_Dt", {
        {1, "dtid", Req, "int32"},
        {2, "name", Req, "string"},
        {3, "ncomp", Req, "int32"},
        {4, "head", Rep, "string"},
        {5, "unit", Rep, "string"},
        {6, "res", Opt, "string"},
    }},
    {"WorkData_Data", {
        {1, "did", Req, "int32"},
        {2, "psid", Req, "int32"},
        {3, "rxid", Req, "int32"},
        {4, "dtid", Req, "int32"},
        {5, "mask", Req, "int32"},
        {6, "res", Opt, "string"},
        {7, "angle1", Req, "double"},
        {8, "angle2", Req, "double"},
        {9, "angle3", Req, "double"},
        {10, "value", Rep, "double"},
        {11, "err", Rep, "double"},
    }},
    {"WorkData_EdiHder", {
        {1, "EdiType", Req, "int32"},
        {2, "ZuKang", Req, "int32"},
        {3, "Rotate", Req, "int32"},
        {4, "angle", Req, "double"},
        {5, "LatRef", Req, "double"},
        {6, "LonRef", Req, "double"},
    }},
    {"WorkData_EdiFileData", {
        {1, "file", Req, "string"},
        {2, "x", Req, "double"},
        {3, "y", Req, "double"},
        {4, "z", Req, "double"},
        {5, "rate", Rep, "double"},
        {6, "angle", Rep, "double"},
        {7, "rxBegin", Opt, "int32"},
        {8, "rxEnd", Opt, "int32"},
        {9, "psBegin", Opt, "int32"},
        {10, "psEnd", Opt, "int32"},
        {11, "dataBegin", Opt, "int32"},
        {12, "dataEnd", Opt, "int32"},
    }},
    {"WorkData_EdiSheetData", {
        {1, "path", Req, "string"},
        {2, "data", Rep, "WorkData_EdiFileData"},
    }},
    {"WorkData_EdiData", {
        {1, "ediHder", Req, "WorkData_EdiHder"},
        {2, "sheet", Rep, "WorkData_EdiSheetData"},
    }},
    {"WorkData_GDP_V8_Hder", gdpHder},
    {"WorkData_GDP_V8_FileData", {
        {1, "rxid", Req, "string"},
        {2, "x", Req, "double"},
        {3, "y", Req, "double"},
        {4, "z", Req, "double"},
        {5, "angle", Req, "double"},
        {6, "rate", Rep, "double"},
    }},
    {"WorkData_GDP_V8_SheetData", {
        {1, "path", Req, "string"},
        {2, "GsName", Req, "string"},
        {3, "data", Rep, "WorkData_GDP_V8_FileData"},
        {4, "rxBegin", Opt, "int32"},
        {5, "rxEnd", Opt, "int32"},
        {6, "psBegin", Opt, "int32"},
        {7, "psEnd", Opt, "int32"},
        {8, "dataBegin", Opt, "int32"},
        {9, "dataEnd", Opt, "int32"},
    }},
    {"WorkData_GDP_V8_Data", {
        {1, "hder", Req, "WorkData_GDP_V8_Hder"},
        {2, "sheet", Rep, "WorkData_GDP_V8_SheetData"},
    }},
    {"WorkData_LfsHder", {
        {1, "type", Req, "int32"},
        {2, "gs", Rep, "WorkData_Gs"},
    }},
    {"WorkData_LfsFileData", pointFileData},
    {"WorkData_LfsSheetData", pointSheetData("WorkData_LfsFileData")},
    {"WorkData_LfsData", {
        {1, "hder", Req, "WorkData_LfsHder"},
        {2, "sheet", Rep, "WorkData_LfsSheetData"},
    }},
    {"WorkData_Imp_SheetData", {
        {1, "filetype", Req, "int32"},
        {2, "dataBegin", Req, "int32"},
        {3, "dataEnd", Req, "int32"},
        {4, "path", Req, "string"},
        {5, "filedata", Rep, "string"},
    }},
    {"WorkData_ImpData", {
        {1, "sheet", Rep, "WorkData_Imp_SheetData"},
    }},
    {"WorkData_AvgHder", gdpHder},
    {"WorkData_AvgFileData", pointFileData},
    {"WorkData_AvgSheetData", pointSheetData("WorkData_AvgFileData")},
    {"WorkData_AvgData", {
        {1, "hder", Req, "WorkData_AvgHder"},
        {2, "sheet", Rep, "WorkData_AvgSheetData"},
    }},
    {"WorkData", {
        {1, "filetype", Req, "int32"},
        {2, "gs", Rep, "WorkData_Gs"},
        {3, "ps", Rep, "WorkData_Ps"},
        {4, "rx", Rep, "WorkData_Rx"},
        {5, "dt", Rep, "WorkData_Dt"},
        {6, "data", Rep, "WorkData_Data"},
        {7, "edi", Opt, "WorkData_EdiData"},
        {8, "gdp_v8", Opt, "WorkData_GDP_V8_Data"},
        {9, "lfs", Opt, "WorkData_LfsData"},
        {10, "imp", Opt, "WorkData_ImpData"},
        {11, "avg", Opt, "WorkData_AvgData"},
    }},
}};

// ---- prj_manager.proto ----------------------------------------------------

const std::vector<Field> fileEntry = {
    {1, "filename", Req, "string"},
    {2, "filepath", Req, "string"},
    {3, "filetype", Opt, "int32"},
    {4, "filecontent", Req, "string"},
    {5, "isdel", Opt, "int32"},
};

// stprjnet keeps filepath and filecontent optional and adds required ip, port and timeout, while
// nine messages reuse fileEntry, where filecontent is required; stprj_config has only optional
// fields, so an empty one is complete.
const SchemaFile prjManager = {
    "prj_manager.proto", "project_manager", "project_message", {
    {"stprjnet", {
        {1, "filename", Req, "string"},
        {2, "filepath", Opt, "string"},
        {3, "filetype", Opt, "int32"},
        {4, "filecontent", Opt, "string"},
        {5, "ip", Req, "string"},
        {6, "port", Req, "int32"},
        {7, "timeout", Req, "int32"},
        {8, "mem", Opt, "int32"},
        {9, "cpu", Opt, "int32"},
        {10, "isdel", Opt, "int32"},
    }},
    {"stprjctrl", fileEntry},
    {"stprjlit", fileEntry},
    {"stprjrgb", fileEntry},
    {"stprjplt", fileEntry},
    {"stprj_fwd_ctrl", fileEntry},
    {"stprj_inv_ctrl", fileEntry},
    {"stprj_imp", {
        {1, "filename", Req, "string"},
        {2, "filepath", Req, "string"},
        {3, "filetype", Opt, "int32"},
        {4, "filecontent", Req, "string"},
        {5, "point", Opt, "string"},
        {6, "line", Opt, "string"},
        {7, "angle", Opt, "string"},
        {8, "isdel", Opt, "int32"},
        {9, "error", Opt, "string"},
        {10, "x", Rep, "double"},
        {11, "y", Rep, "double"},
    }},
    {"stprj_modelfile", fileEntry},
    {"stprj_covfile", fileEntry},
    {"stprj_config", {
        {1, "point", Opt, "string"},
        {2, "line", Opt, "string"},
        {3, "angle", Opt, "string"},
        {4, "error", Opt, "string"},
    }},
    {"stprj_compute", fileEntry},
    {"stprjinfo", {
        {1, "prjname", Req, "string"},
        {2, "prjmemo", Opt, "string"},
        {3, "prjlocation", Opt, "string"},
        {4, "prjcreatetime", Req, "string"},
        {5, "prj_imp", Rep, "stprj_imp"},
        {6, "prj_model", Rep, "stprj_modelfile"},
        {7, "prj_inv_ctrl", Rep, "stprj_inv_ctrl"},
        {8, "prj_fwd_ctrl", Rep, "stprj_fwd_ctrl"},
        {9, "prjplt", Rep, "stprjplt"},
        {10, "prjrgb", Rep, "stprjrgb"},
        {11, "prjlit", Rep, "stprjlit"},
        {12, "prjctrl", Rep, "stprjctrl"},
        {13, "prjnet", Rep, "stprjnet"},
        {14, "cfg", Opt, "stprj_config"},
        {15, "prjcompute", Rep, "stprj_compute"},
    }},
    {"ProjectManager", {
        {1, "prjinfo", Rep, "stprjinfo"},
    }},
}};

// ---- calculations.proto ---------------------------------------------------

const SchemaFile calculations = {
    "calculations.proto", "project_cal", "project_cal", {
    {"Cal_Base", {
        {1, "mod", Req, "string"},
        {2, "func", Req, "string"},
        {3, "param", Req, "string"},
        {4, "cmd", Req, "string"},
        {5, "cmd_fileName", Req, "string"},
        {6, "cmd_filePath", Req, "string"},
        {7, "calType", Req, "int32"},
        {8, "netParam", Req, "string"},
        {9, "uniquekey", Opt, "string"},
    }},
    {"Cal_Mod3DMT_ZY", {
        {1, "base", Req, "Cal_Base"},
        {2, "rmodfile", Req, "string"},
        {3, "rdatfile", Req, "string"},
        {4, "rfwdctrl", Opt, "string"},
        {5, "results", Req, "string"},
        {6, "EMsolnfile", Opt, "string"},
    }},
    {"Cal_Mod3DMT_FY", {
        {1, "base", Req, "Cal_Base"},
        {2, "fytype", Req, "string"},
        {3, "rmodfile", Req, "string"},
        {4, "rdatfile", Req, "string"},
        {5, "zuni", Opt, "string"},
        {6, "error", Opt, "string"},
        {7, "inv", Opt, "string"},
        {8, "fwd", Opt, "string"},
        {9, "cmd", Req, "string"},
    }},
    {"Cal_Mod3DMT_Correct", {
        {1, "base", Req, "Cal_Base"},
        {2, "rmodfile", Req, "string"},
        {3, "rdatfile", Req, "string"},
        {4, "fwd", Opt, "string"},
        {5, "wFile", Req, "string"},
        {6, "cmd", Req, "string"},
    }},
    {"Cal_Mod3DMT_Sense", {
        {1, "base", Req, "Cal_Base"},
        {2, "rmodfile", Req, "string"},
        {3, "rdatfile", Req, "string"},
        {4, "fwd", Opt, "string"},
        {5, "wSense", Req, "string"},
        {6, "cmd", Req, "string"},
    }},
    {"Cal_Mod3DMT_Err", {
        {1, "base", Req, "Cal_Base"},
        {2, "rmodfile", Req, "string"},
        {3, "dModel", Req, "string"},
        {4, "rdatfile", Req, "string"},
        {5, "wFile", Req, "string"},
        {6, "cmd", Req, "string"},
    }},
    {"Cal_Mod3DMT_Smooth", {
        {1, "base", Req, "Cal_Base"},
        {2, "rmodfile", Req, "string"},
        {3, "rCov", Opt, "string"},
        {4, "wModel", Req, "string"},
        {5, "cmd", Req, "string"},
        {8, "netparam", Req, "string"},
    }},
    {"Cal_Mod1DMT", {
        {1, "base", Req, "Cal_Base"},
        {2, "fytype", Req, "string"},
        {3, "rmodfile", Req, "string"},
        {4, "rdatfile", Req, "string"},
        {5, "wmodfile", Req, "string"},
        {6, "wdatfile", Req, "string"},
        {7, "cmd", Req, "string"},
    }},
    {"Cal_Mod1DGCSEM", {
        {1, "base", Req, "Cal_Base"},
        {2, "rmodfile", Req, "string"},
        {3, "rdatfile", Req, "string"},
        {4, "wFile", Req, "string"},
        {5, "cmd", Req, "string"},
    }},
    {"Cal_Mod2DMT", {
        {1, "base", Req, "Cal_Base"},
        {2, "fytype", Req, "string"},
        {3, "rmodfile", Req, "string"},
        {4, "rdatfile", Req, "string"},
        {5, "inv", Opt, "string"},
        {6, "fwd", Opt, "string"},
        {7, "cmd", Req, "string"},
    }},
}};

// Found by gtest through argument-dependent lookup, so a failing parameterised test prints the
// schema file's name instead of a raw pointer.
void PrintTo(const SchemaFile *f, std::ostream *os)
{
    *os << f->name;
}

// Alphabetical by file name, matching schemaFileNames(); this order sets the order in which the
// instantiated tests run.
const SchemaFile *const allFiles[] = {&calculations, &prjManager, &workdata};

// Each TEST_P below runs once per entry of allFiles, with GetParam() giving that file's expected
// table.
class SchemaTest : public ::testing::TestWithParam<const SchemaFile *> {
protected:
    // Runs once before any parameter, because every lookup below goes through the generated pool,
    // which only holds the schemas after registerSchemas() has run.
    static void SetUpTestSuite() { ASSERT_TRUE(schemas::registerSchemas()); }

    const FileDescriptor *file() const
    {
        // Yields nullptr for a file that never reached the pool; each test ASSERTs on this before
        // dereferencing it.
        return DescriptorPool::generated_pool()->FindFileByName(GetParam()->name);
    }
};

// Not parameterised: it checks the registration call and the list of names it reports,
// independently of the expected tables.
TEST(SchemaRegistration, AllThreeFilesAreInTheGeneratedPool)
{
    ASSERT_TRUE(schemas::registerSchemas());
    // An exact, ordered match, so adding a fourth schema file means updating this list and
    // allFiles together.
    EXPECT_EQ(schemas::schemaFileNames(),
              (std::vector<std::string>{"calculations.proto", "prj_manager.proto", "workdata.proto"}));
    const DescriptorPool *pool = DescriptorPool::generated_pool();
    // Every reported name must really resolve in the pool; a name listed but not linked in would
    // fail here.
    for (const std::string &name : schemas::schemaFileNames())
        EXPECT_NE(pool->FindFileByName(name), nullptr) << name;
    // The root message of each file, by full name, as a reader looks it up.
    EXPECT_NE(pool->FindMessageTypeByName("project_workdata.WorkData"), nullptr);
    // Full names are package plus message name, so a changed package in prj_manager.proto breaks
    // this lookup.
    EXPECT_NE(pool->FindMessageTypeByName("project_manager.ProjectManager"), nullptr);
    // Cal_Mod2DMT stands in for calculations.proto, which has no single root; any of its job
    // messages would do.
    EXPECT_NE(pool->FindMessageTypeByName("project_cal.Cal_Mod2DMT"), nullptr);
    EXPECT_TRUE(schemas::registerSchemas());  // a second call is harmless
}

// File-level checks: package, syntax, the absence of imports, enums, extensions and services, and
// the two file options.
TEST_P(SchemaTest, FileHeaderAndOptions)
{
    const SchemaFile &expected = *GetParam();
    const FileDescriptor *f = file();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->package(), expected.package);
    EXPECT_EQ(f->syntax(), FileDescriptor::SYNTAX_PROTO2);
    // With no imports, every message type a field refers to lives in the same file, which
    // FieldsOfEveryMessage relies on when it prefixes the expected package.
    EXPECT_EQ(f->dependency_count(), 0);
    EXPECT_EQ(f->enum_type_count(), 0);
    EXPECT_EQ(f->extension_count(), 0);
    EXPECT_EQ(f->service_count(), 0);
    // SPEED is also the default, so the next line checks that the option is written explicitly
    // rather than merely defaulted.
    EXPECT_EQ(f->options().optimize_for(), FileOptions::SPEED);
    EXPECT_TRUE(f->options().has_optimize_for());
    EXPECT_EQ(f->options().java_outer_classname(), expected.javaOuterClassname);
}

TEST_P(SchemaTest, MessagesInDeclarationOrder)
{
    const SchemaFile &expected = *GetParam();
    const FileDescriptor *f = file();
    ASSERT_NE(f, nullptr);
    // ASSERT rather than EXPECT so the loop below never indexes expected.messages past its end.
    ASSERT_EQ(f->message_type_count(), static_cast<int>(expected.messages.size()));
    for (int i = 0; i < f->message_type_count(); ++i)
        EXPECT_EQ(f->message_type(i)->name(), expected.messages[i].name) << "message " << i;
}

// Checks every message of the file field by field; SCOPED_TRACE adds the message and field name to
// each failure.
TEST_P(SchemaTest, FieldsOfEveryMessage)
{
    const SchemaFile &expected = *GetParam();
    const DescriptorPool *pool = DescriptorPool::generated_pool();
    for (const Message &m : expected.messages) {
        SCOPED_TRACE(m.name);
        // Top-level messages only (nested_type_count is checked to be zero), so package plus "."
        // plus name is the full name.
        const Descriptor *d = pool->FindMessageTypeByName(std::string(expected.package) + "." + m.name);
        ASSERT_NE(d, nullptr);
        // Guards against a same-named message being found in another file of the same package.
        EXPECT_EQ(d->file()->name(), expected.name);
        // Each message is flat: no nested types, enums, extensions, extension ranges or oneofs.
        EXPECT_EQ(d->nested_type_count(), 0);
        EXPECT_EQ(d->enum_type_count(), 0);
        EXPECT_EQ(d->extension_range_count(), 0);
        EXPECT_EQ(d->extension_count(), 0);
        EXPECT_EQ(d->oneof_decl_count(), 0);
        // ASSERT so m.fields[i] below stays in range; a missing or extra field stops this
        // message's check.
        ASSERT_EQ(d->field_count(), static_cast<int>(m.fields.size()));
        for (int i = 0; i < d->field_count(); ++i) {
            const Field &want = m.fields[i];
            const FieldDescriptor *got = d->field(i);
            SCOPED_TRACE(want.name);
            // Index and number are checked together, so swapping two declarations fails even when
            // both numbers survive.
            EXPECT_EQ(got->number(), want.number);
            EXPECT_EQ(got->name(), want.name);
            EXPECT_EQ(got->label(), want.label);
            // The table holds the short message name; the package is added here to match
            // full_name().
            if (got->type() == FieldDescriptor::TYPE_MESSAGE)
                EXPECT_EQ(got->message_type()->full_name(), std::string(expected.package) + "." + want.type);
            else
                EXPECT_STREQ(got->type_name(), want.type);  // "string", never "bytes"
            // No explicit defaults anywhere, so an unset field reads as zero or an empty string.
            EXPECT_FALSE(got->has_default_value());
            EXPECT_FALSE(got->is_packed());  // repeated doubles are written unpacked
            // is_packed() alone would also be false with [packed=false]; this checks that the
            // option is absent altogether.
            EXPECT_FALSE(got->options().has_packed());
        }
    }
}

// Names each instance after its file, e.g. "calculations.proto" becomes "calculations", giving
// AllFiles/SchemaTest.FieldsOfEveryMessage/calculations.
INSTANTIATE_TEST_SUITE_P(AllFiles, SchemaTest, ::testing::ValuesIn(allFiles),
                         [](const ::testing::TestParamInfo<const SchemaFile *> &info) {
                             std::string n = info.param->name;
                             // find returns npos when there is no dot, and substr(0, npos) then
                             // keeps the whole name.
                             return n.substr(0, n.find('.'));
                         });

}  // namespace
