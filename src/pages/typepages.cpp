/*
 * Creates the pages of one data kind and registers them with the wizard under the kind's fixed
 * page ids: an options page and a data page for EDI, Langfang, V8 and GDP AVG, and a data page
 * alone for the .imp kind. Each page gets the wizard as parent.
 */
#include "typepages.h"

#include "import/datakinds.h"
#include "wizardpage_avgdata.h"
#include "wizardpage_avgtype.h"
#include "wizardpage_edidata.h"
#include "wizardpage_editype.h"
#include "wizardpage_impdata.h"
#include "wizardpage_lfsdata.h"
#include "wizardpage_lfstype.h"
#include "wizardpage_v8data.h"
#include "wizardpage_v8type.h"

#include <QWizard>

void addPagesForKind(QWizard *w, int kind)
{
    switch (kind) {
    case KindEdi:
        w->setPage(PageEdiType, new WizardPage_EdiType(w));
        w->setPage(PageEdiData, new WizardPage_EdiData(w));
        break;
    case KindLangfang:
        w->setPage(PageLfsType, new WizardPage_LfsType(w));
        w->setPage(PageLfsData, new WizardPage_LfsData(w));
        break;
    case KindV8:
        w->setPage(PageV8Type, new WizardPage_V8Type(w));
        w->setPage(PageV8Data, new WizardPage_V8Data(w));
        break;
    case KindGdpAvg:
        w->setPage(PageAvgType, new WizardPage_AvgType(w));
        w->setPage(PageAvgData, new WizardPage_AvgData(w));
        break;
    case KindImp:
        w->setPage(PageImpData, new WizardPage_ImpData(w));
        break;
    // Any other kind adds no page.
    default:
        break;
    }
}
