// What tells the five data pages apart, as data: one profile per page.
//
// The frame (datapageframe.h) runs entry, leaving, the add run, closing,
// the map gathering, the stash button and the restore branch from these
// fields; a page adds only its form, its profile and the steps no other page
// has (the EDI terrain file and calculations, the V8 shift, the GDP AVG
// masking, the .imp check on Finish). Texts are source texts for tr().
#pragma once

#include "import/datakinds.h"
#include "import/finishpipeline.h"

#include <QSize>

struct DataPageProfile {
    // One tab per directory or per file.
    enum class Chooses { Directories, Files };
    // Where the add dialog starts: the settings' D2FileName or the wizard's defPath.
    enum class StartFolder { D2FileName, DefPath };
    // What happens to a chosen entry the path list already holds.
    enum class Duplicates {
        RefusedByDirectory, // isSameDirectory, with duplicateMessage
        SkippedBySameText,  // exactly the same text, silently
        SkippedByDirectory, // isSameDirectory, silently
    };
    // When the end of an add run enables the stash (or terrain), map and Finish buttons.
    enum class EnableAfterAdd {
        WhenTabsExist,     // else emptyMessage
        Always,            // no message ever
        WhenTabCountGrew,  // else emptyMessage, even with earlier tabs
    };
    // What entry tests to show the tabs.
    enum class LoadedTest { TabsExist, WizardHasMeasurements };

    PageId pageId;
    DataKind kind;               // also the block of the work-data message restored
    const char *subTitle;
    const char *logo;            // resource path, nullptr for none
    QSize formSize;
    const char *addText;         // custom button 1
    const char *saveText;        // custom button 2: "暂存", or the EDI terrain file
    Chooses chooses;
    const char *dialogTitle;
    const char *dialogFilter;    // nullptr for the directory dialog
    StartFolder startFolder;
    Duplicates duplicates;
    const char *duplicateMessage; // RefusedByDirectory only
    const char *emptyMessage;    // nullptr when the page has none
    const char *endRunMessage;   // shown when the page's path check ends an add run
    EnableAfterAdd enableAfterAdd;
    bool mapGathersTransmitters; // the map button also refills the wizard's transmitters
    bool mapNeedsReceivers;      // no map opens while the gathered receivers are none
    bool hidesFinish;            // Finish hidden at entry (the wizard shows it again)
    LoadedTest loadedTest;
    bool entryEnablesMap;        // entry enables the map button when tabs exist
    bool entryEnablesFinish;     // entry enables Finish when tabs exist
    int sourcesPage;             // the options page whose transmitters entry copies in, -1 for none
    bool finishWritesEverySource; // every Finish writes all of that page's transmitters, not only the tables' (GDP AVG)
    bool tabMovesStartFolders;   // making a tab sets defPath and D2FileName to its file's directory
    FinishKind finishKind;
    const char *stashName;       // default name of the stash button's file, nullptr without one
    bool stashReadWaits;         // the wait cursor shows while a stash file is read
};

// The profiles of the five pages.
const DataPageProfile &ediDataProfile();
const DataPageProfile &avgDataProfile();
const DataPageProfile &v8DataProfile();
const DataPageProfile &lfsDataProfile();
const DataPageProfile &impDataProfile();
