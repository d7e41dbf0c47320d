// What the wizard asks of a data page (ids 3, 5, 7, 8 and 10).
//
// A change of data type on an options page clears the wizard's data set and
// the tabs of that kind's data page; the wizard reaches the page by its id and
// only through this interface, so it needs to know no page class.
#pragma once

class DataPageBase {
public:
    virtual ~DataPageBase() = default;

    // Empties the page's path list and removes every tab.
    virtual void clearTabs() = 0;
    // Whether the page holds at least one tab of loaded data.
    virtual bool hasTabs() const = 0;
};
