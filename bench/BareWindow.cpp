// bare_window: the yardstick of bench/startup.sh. A Qt Widgets window with what the tool's
// window is made of (menu bar, tabs of labelled fields, a text pane, a status bar) and nothing
// else, started and timed to its first frame the same way as the tool.
//
//   HNX_EXIT_AFTER_FIRST_PAINT=1 bare_window [WIDTHxHEIGHT]

#include "widgets/FirstPaint.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>

int main(int argc, char** argv) {
    QApplication App(argc, argv);
    QMainWindow Window;
    for (const char* Menu : {"File", "Connection", "Tools", "Help"})
        Window.menuBar()->addMenu(Menu)->addAction("Item");
    auto* Split = new QSplitter(Qt::Vertical, &Window);
    auto* Pane = new QPlainTextEdit(Split);
    Pane->setReadOnly(true);
    auto* Tabs = new QTabWidget(Split);
    for (const char* Name : {"Inputs", "Outputs", "Conversions", "Tables", "NMEA 2000"}) {
        auto* Page = new QWidget;
        auto* Form = new QFormLayout(Page);
        for (int i = 0; i < 6; ++i) {
            auto* Box = new QComboBox(Page);
            Box->addItems({"4800", "9600", "38400"});
            Form->addRow(QStringLiteral("Field %1").arg(i + 1), Box);
        }
        Form->addRow("Text", new QLineEdit(Page));
        Form->addRow(new QPushButton("Send", Page));
        Tabs->addTab(Page, Name);
    }
    Window.setCentralWidget(Split);
    Window.statusBar()->addWidget(new QLabel("Disconnected"));
    if (argc > 1) {
        const QStringList Size = QString::fromLocal8Bit(argv[1]).split('x');
        if (Size.size() == 2) Window.resize(Size[0].toInt(), Size[1].toInt());
    }
    Window.show();
    TFirstPaint::ExitAfterIfAsked(&Window);
    return App.exec();
}
