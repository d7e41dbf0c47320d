// The kinds of data the wizard imports and the fixed ids of its pages.
//
// Both numbers are stored: the kind is the settings record's D1Type and the
// work-data message's filetype, the page ids are the ones the options pages
// pass to the data-type change confirmation. The enumerators keep those values.
#pragma once

enum DataKind : int {
    KindEdi = 0,              // MT/AMT, directories of EDI or PLT files
    KindLangfang = 1,         // Langfang R/P file pairs
    KindV8 = 2,               // V8 text files
    KindGdpAvg = 3,           // GDP AVG files
    KindMarineCsem = 4,       // offered, not supported
    KindImp = 5,              // the suite's own .imp files
    KindMarineMt = 6,         // offered, not supported
};

enum PageId : int {
    PageKind = 0,
    PageSource = 1,
    PageEdiType = 2,
    PageEdiData = 3,
    PageV8Type = 4,
    PageV8Data = 5,
    PageLfsType = 6,
    PageLfsData = 7,
    PageImpData = 8,
    PageAvgType = 9,
    PageAvgData = 10,
};

// Whether the wizard has pages for the kind (the marine kinds have none).
constexpr bool isSupportedKind(int kind)
{
    return kind == KindEdi || kind == KindLangfang || kind == KindV8 || kind == KindGdpAvg || kind == KindImp;
}
