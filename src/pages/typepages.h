// The options and data pages of each kind of data, made for the wizard with
// their fixed ids; the wizard itself knows no page class beyond its first two.
#pragma once

class QWizard;

// Adds fresh pages of the kind to the wizard (none for the marine kinds).
void addPagesForKind(QWizard *wizard, int kind);
