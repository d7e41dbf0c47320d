/*
 * Builds the five data pages' profiles, one function per page. Each function holds its profile as
 * a function-local static constant, so it is built on the first call and returned by reference for
 * the rest of the program. Each is aggregate-initialized in the field order of DataPageProfile, so
 * the inline comments naming the bool fields are the only guide to which flag is which. The frame
 * reads every difference between the pages from these values.
 */
#include "datapageprofile.h"

using P = DataPageProfile;

// EDI is the only profile that refuses a repeated directory with a message, and the only one with
// an end-run message. It has no stashName, so its second button is the terrain button, and its
// dialog starts from D2FileName rather than defPath.
const DataPageProfile &ediDataProfile()
{
    static const P p{PageEdiData, KindEdi, "MT EDI/PLT数据导入及编辑", nullptr, QSize(500, 379),
                     "添加目录", "地形", P::Chooses::Directories, "请选择文件夹", nullptr,
                     P::StartFolder::D2FileName, P::Duplicates::RefusedByDirectory,
                     "该目录已经添加，请重新选择目录！", "该目录中没有EDI/PLT数据！", "该目录中没有EDI/PLT文件！", P::EnableAfterAdd::WhenTabsExist,
                     /*mapGathersTransmitters*/ false, /*mapNeedsReceivers*/ false, /*hidesFinish*/ false,
                     P::LoadedTest::TabsExist, /*entryEnablesMap*/ true, /*entryEnablesFinish*/ false,
                     /*sourcesPage*/ -1, /*finishWritesEverySource*/ false,
                     /*tabMovesStartFolders*/ false, FinishKind::Edi,
                     /*stashName*/ nullptr, /*stashReadWaits*/ false};
    return p;
}

// GDP AVG is the one profile whose every Finish writes all of the options page's transmitters,
// those at PageAvgType, and not only the ones the tables hold.
const DataPageProfile &avgDataProfile()
{
    static const P p{PageAvgData, KindGdpAvg, "GDP AVG格式数据导入及编辑", ":/Resources/Wizard_LOGO3.png",
                     QSize(620, 380), "添加文件", "暂存", P::Chooses::Files, "请选择AVG文件",
                     "AVG Files(*.avg);;All Files(*.*)", P::StartFolder::DefPath, P::Duplicates::SkippedBySameText,
                     nullptr, "该目录中没有AVG数据！", nullptr, P::EnableAfterAdd::WhenTabsExist,
                     /*mapGathersTransmitters*/ true, /*mapNeedsReceivers*/ false, /*hidesFinish*/ false,
                     P::LoadedTest::TabsExist, /*entryEnablesMap*/ true, /*entryEnablesFinish*/ false,
                     /*sourcesPage*/ PageAvgType, /*finishWritesEverySource*/ true,
                     /*tabMovesStartFolders*/ false, FinishKind::Avg,
                     "GDPAVG", /*stashReadWaits*/ false};
    return p;
}

// V8 enables its buttons after every add run and has no empty message. Each tab it makes moves
// defPath and D2FileName, and its stash read shows the wait cursor.
const DataPageProfile &v8DataProfile()
{
    static const P p{PageV8Data, KindV8, "V8 AVG格式数据导入及编辑", ":/Resources/Wizard_LOGO3.png",
                     QSize(547, 377), "添加文件", "暂存", P::Chooses::Files, "请选择V8文件",
                     "AVG Files(*.avg);;All Files(*.*)", P::StartFolder::DefPath, P::Duplicates::SkippedBySameText,
                     nullptr, nullptr, nullptr, P::EnableAfterAdd::Always,
                     /*mapGathersTransmitters*/ true, /*mapNeedsReceivers*/ false, /*hidesFinish*/ false,
                     P::LoadedTest::TabsExist, /*entryEnablesMap*/ true, /*entryEnablesFinish*/ false,
                     /*sourcesPage*/ -1, /*finishWritesEverySource*/ false,
                     /*tabMovesStartFolders*/ true, FinishKind::V8,
                     "V8AVG", /*stashReadWaits*/ true};
    return p;
}

// Langfang skips a repeated directory without a word. Its entry hides Finish yet enables it when
// tabs exist, and it takes its transmitters from PageLfsType.
const DataPageProfile &lfsDataProfile()
{
    static const P p{PageLfsData, KindLangfang, "廊坊所 Ex振幅/相位数据导入及编辑", nullptr, QSize(621, 380),
                     "添加目录", "暂存", P::Chooses::Directories, "请选择文件夹", nullptr, P::StartFolder::DefPath,
                     P::Duplicates::SkippedByDirectory, nullptr, "该目录中没有廊坊所数据！", nullptr,
                     P::EnableAfterAdd::WhenTabsExist,
                     /*mapGathersTransmitters*/ false, /*mapNeedsReceivers*/ false, /*hidesFinish*/ true,
                     P::LoadedTest::TabsExist, /*entryEnablesMap*/ true, /*entryEnablesFinish*/ true,
                     /*sourcesPage*/ PageLfsType, /*finishWritesEverySource*/ false,
                     /*tabMovesStartFolders*/ false, FinishKind::Lfs,
                     "LFS_CSEM", /*stashReadWaits*/ false};
    return p;
}

// IMP enables its buttons only when an add run grew the tab count, and it tests the wizard's
// measurements rather than the tabs to show them. Its entry does not enable the map, which opens
// only with gathered receivers.
const DataPageProfile &impDataProfile()
{
    static const P p{PageImpData, KindImp, "Quandrell标准格式数据导入", nullptr, QSize(634, 320), "添加文件", "暂存",
                     P::Chooses::Files, "请选择IMP文件", "IMP Files(*.imp);;All Files(*.*)", P::StartFolder::DefPath,
                     P::Duplicates::SkippedBySameText, nullptr, "该目录中没有IMP数据！", nullptr,
                     P::EnableAfterAdd::WhenTabCountGrew,
                     /*mapGathersTransmitters*/ true, /*mapNeedsReceivers*/ true, /*hidesFinish*/ true,
                     P::LoadedTest::WizardHasMeasurements, /*entryEnablesMap*/ false, /*entryEnablesFinish*/ false,
                     /*sourcesPage*/ -1, /*finishWritesEverySource*/ false,
                     /*tabMovesStartFolders*/ true, FinishKind::Imp,
                     "QUANDRELL", /*stashReadWaits*/ true};
    return p;
}
