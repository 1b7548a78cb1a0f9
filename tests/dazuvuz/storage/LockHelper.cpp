// A program that takes the lock of a store n times, as n starts of the reminder would, and
// after each looks whether the place watched (WatchedPlace) was written:
//   lock_helper <store file> <watched> <n>   prints "<locks taken> <foreign writes>"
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
    for (long k = 0; k < starts; ++k) {
        {
            SingleInstance instance{std::filesystem::path(argv[1])};
            locked += instance.Acquire() == SingleInstance::Start::First ? 1 : 0;
        }
        foreign += place.WrittenAndRestored() ? 1 : 0;
    }
    std::printf("%ld %ld\n", locked, foreign);
    return 0;
}
