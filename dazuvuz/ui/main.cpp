/*
 * Owns the application object for the whole of RunDazuvuz's run.
 */
#include "CDazuvuzApp.h"
#include "RunDazuvuz.h"

int main(int argc, char* argv[]) {
    CDazuvuzApp theApp;
    return RunDazuvuz(argc, argv, theApp);
}
