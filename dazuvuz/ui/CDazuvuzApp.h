#pragma once

// The application object: names the store, runs the main dialog modally and ends the
// program when it closes. Nothing is saved at the end.
class CDazuvuzApp {
public:
    bool InitInstance();
};
