// A program that takes the lock of a store n times and on until n / 10 were taken (KeepTrying),
// as so many starts of the reminder would, and after each looks whether the place watched
// (WatchedPlace) was written:
//   lock_helper <store file> <watched> <n>   prints "<locks taken> <foreign writes> <tries>"
#include "RaceTries.h"
#include "SingleInstance.h"
#include "WatchedPlace.h"

#include <QCoreApplication>

#include <cstdio>
#include <string>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    if (argc != 4)
        return 2;
    const WatchedPlace place(argv[2]);
    const long starts = std::stol(argv[3]);
    long locked = 0;
    long foreign = 0;
    long tries = 0;
    while (KeepTrying(tries, locked, starts)) {
        ++tries;
        {
            SingleInstance instance{std::filesystem::path(argv[1])};
            locked += instance.Acquire() == SingleInstance::Start::First ? 1 : 0;
        }
        foreign += place.WrittenAndRestored() ? 1 : 0;
    }
    std::printf("%ld %ld %ld\n", locked, foreign, tries);
    return 0;
}
