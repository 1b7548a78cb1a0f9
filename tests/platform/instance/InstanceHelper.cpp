// A program that runs once per store, as the reminder does: the first start prints "first"
// (or "unlocked" when it could not tell) and waits until a later start asks for it, printing
// "activated" and the tokens it was handed; a later start hands over the tokens of its own
// environment and ends with 3, or with 4 when the running copy did not answer.
#include "SingleInstance.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    const ActivationRequest launch = ActivationRequest::FromEnvironment();
    QCoreApplication application(argc, argv);
    if (argc != 2)
        return 2;
    SingleInstance instance{std::filesystem::path(argv[1])};
    const SingleInstance::Start start = instance.Acquire();
    if (start == SingleInstance::Start::AlreadyRunning)
        return instance.ActivateRunningCopy(launch) ? 3 : 4;
    QObject::connect(&instance, &SingleInstance::activationRequested, [](const ActivationRequest& request) {
        std::printf("activated x11=%s wayland=%s\n", request.startupId.c_str(),
                    request.activationToken.c_str());
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    std::puts(start == SingleInstance::Start::Unlocked ? "unlocked" : "first");
    std::fflush(stdout);
    return application.exec();
}
