// A program that runs once per store, as the reminder does: the first start prints "first"
// and waits until a later start asks for it ("activated"); a later start hands over and ends
// with 3, or with 4 when the running copy did not answer.
#include "SingleInstance.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    if (argc != 2)
        return 2;
    SingleInstance instance(QString::fromLocal8Bit(argv[1]));
    if (instance.Acquire() == SingleInstance::Start::AlreadyRunning)
        return instance.ActivateRunningCopy() ? 3 : 4;
    QObject::connect(&instance, &SingleInstance::activationRequested, [] {
        std::puts("activated");
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    std::puts("first");
    std::fflush(stdout);
    return application.exec();
}
