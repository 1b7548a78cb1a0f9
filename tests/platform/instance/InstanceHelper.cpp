// A program that runs once per store, as the reminder does: the first start prints "first"
// (or "unlocked" when it could not tell), takes INSTANCE_HELPER_STARTUP_MILLISECONDS (if set)
// to start up, as the reminder takes to build its window, and then prints "activated" and the
// tokens it was handed each time a later start asks for it; a later start hands over the
// tokens of its own environment and ends with 3, or with 4 when the running copy did not
// answer.
#include "SingleInstance.h"

#include <QCoreApplication>
#include <QThread>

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
    });
    std::puts(start == SingleInstance::Start::Unlocked ? "unlocked" : "first");
    std::fflush(stdout);
    QThread::msleep(qEnvironmentVariableIntValue("INSTANCE_HELPER_STARTUP_MILLISECONDS"));
    return application.exec();
}
