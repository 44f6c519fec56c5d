#include "platform/base/log.h"

int main(int argc, char** argv) {
    Platform::Log::Info("Quorrin starting");
    return 0;
}
