#pragma once
// A simulator profile that fills every configuration group with values other than the
// factory settings and all three tables to their capacities (50 routes, 30 Modbus entries,
// 8 AIS MOB entries). Used by the tests and the readout benchmark.

#include <QByteArray>

// Every value different from the factory settings; tables full (50 routes, 30 Modbus, 8 MOB).
inline QByteArray FullProfile() {
    QByteArray p = "[Config]\n"
                   "PrioTimeout=4\nBaudIn1=1\nBaudIn2=2\nBaudIn3=3\nBaudIn4Out1=4\nBaudOut2=5\n"
                   "TalkID1=GP\nTalkID2=\nTalkID3=II\nTalkID4=YD\nTalkIDConv=EC\n"
                   "UID=TESTUID0042\n"
                   "DefRouteOut1=82\nModeOut1=1\nDefRouteOut2=0F\nModeOut2=2\n"
                   "ModeIn1=6\nModeIn2=1\nModeIn3=2\nModeIn4=5\n"
                   "PrioIn1=1\nPrioIn2=2\nPrioIn3=3\nPrioIn4=4\nPrioN2K=6\n"
                   "Options=80012365\nConversions=00001FFF\nN2kOptions=C002FFFF\n"
                   "DevFuncHost=1\nDevFuncIn1=2\nDevFuncIn2=3\nDevFuncIn3=4\nDevFuncIn4=5\n"
                   "DevFuncConv=33\n"
                   "SAHost=30\nSAIn1=255\nSAIn2=32\nSAIn3=33\nSAIn4=255\nSAConv=35\n"
                   "DIHost=1\nDIIn1=2\nDIIn2=3\nDIIn3=4\nDIIn4=5\nDIConv=255\n";
    p += "[Routes]\n";
    for (int i = 1; i <= 50; ++i)
        p += QByteArray::number(i) + "=GP" + char('A' + i % 26) + char('A' + i / 26) + "X," +
             QByteArray::number(i % 0x40, 16).toUpper().rightJustified(2, '0') + ',' +
             QByteArray::number(i % 100) + ",3" + char('0' + i % 4) + ',' +
             (i % 5 == 0 ? "A00010000000002" + QByteArray::number(i % 10) : "0000000000000000") +
             '\n';
    p += "[Modbus]\nMode=1\nSlaveAddr=17\n";
    for (int i = 1; i <= 30; ++i)
        p += QByteArray::number(i) + '=' + QByteArray::number(i) + ',' + QByteArray::number(i * 7) +
             (i % 2 ? ",H,L,R," : ",I,U,,") + QByteArray::number(i % 10) +
             (i % 3 ? ",P,B,ENG" + QByteArray::number(i) : ",,,") + '\n';
    p += "[Mob]\n";
    for (int i = 1; i <= 8; ++i)
        p += QByteArray::number(i) + "=97012345" + QByteArray::number(i) + (i == 3 ? ",A" : "") +
             '\n';
    p += "[DataSources]\n0=1\n1=N,00A0B0C0D0E0F001\n2=\n";
    return p;
}
