#include "sim/Simulator.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    TSimulator sim(TSimOptions{});
    return 0;
}
