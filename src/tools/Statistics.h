#pragma once
// The statistics window: six bars for the load the multiplexer reports while statistics
// are switched on. It lives for the whole run and is only shown and hidden; the user cannot
// close it (the Tools menu switches it).

#include <QWidget>

class TStatBar;

class TStats : public QWidget {
    Q_OBJECT
public:
    static constexpr uint32_t ProcTimeRange = 20736;

    explicit TStats(QWidget* Parent = nullptr);

    // One setter per bar; a value above the bar's range fills it.
    void SetProcTime(uint32_t Value);
    void SetDBUse(uint32_t Value);
    void SetCanRX(uint32_t Value);
    void SetCanTX(uint32_t Value);
    void SetQOut1(uint32_t Value);
    void SetQOut2(uint32_t Value);
    void ResetBars();

    // Places the window just right of Main, level with its top, moved inside the available
    // area of Main's screen where that would leave it.
    void PlaceBeside(const QWidget* Main);

    TStatBar* pbDBUse = nullptr;
    TStatBar* pbCanRX = nullptr;
    TStatBar* pbCanTX = nullptr;
    TStatBar* pbQOut1 = nullptr;
    TStatBar* pbQOut2 = nullptr;
    TStatBar* pbProcTime = nullptr;

protected:
    void showEvent(QShowEvent* Event) override;
};
