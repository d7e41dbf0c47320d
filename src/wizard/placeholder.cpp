// Keeps the GUI library non-empty until the wizard sources arrive.
