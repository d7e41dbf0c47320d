// What the wizard asks of a data page (ids 3, 5, 7, 8 and 10).
//
// A change of data type on an options page clears the wizard's data set and
// the tabs of that kind's data page; the wizard reaches the page by its id and
// only through this interface, so it needs to know no page class. Leaving the
// wizard asks first while a data page holds tabs. A page may keep the merge
// of a Finish that wrote nothing; it goes with the wizard's data set.
#pragma once

class DataPageBase {
public:
    virtual ~DataPageBase() = default;

    // Empties the page's path list and removes every tab.
    virtual void clearTabs() = 0;

    // Whether the page shows at least one table tab.
    virtual bool hasTabs() const = 0;

    // Forgets the merge a Finish left unwritten, kept by the page beside the
    // wizard's data set; the wizard calls it whenever it clears that set.
    virtual void dropUnwrittenMerge() = 0;
};

#include "model/records.h"

#include <QVector>

// What the GDP AVG and Langfang data pages ask of their options page (ids 9
// and 6): the transmitter list edited there, which replaces the wizard's
// transmitters each time the data page is entered.
class SourceListPage {
public:
    virtual ~SourceListPage() = default;

    virtual QVector<define_Gs> sourceList() const = 0;
};
