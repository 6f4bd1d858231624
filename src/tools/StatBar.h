#pragma once
// The vertical bar and the printed scale of the statistics window. A bar shows values as
// they arrive; one above its range simply fills it.

#include <QWidget>

class TStatBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int Margin = 6; // room above and below, shared with the scales

    TStatBar(uint32_t Maximum, QWidget* Parent = nullptr);

    uint32_t Maximum() const { return FMaximum; }
    uint32_t Value() const { return FValue; }
    void SetValue(uint32_t Value);
    // The filled share, 0 to 1.
    double Fill() const;

    QSize sizeHint() const override { return {24, 200}; }
    QSize minimumSizeHint() const override { return {16, 80}; }

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    uint32_t FMaximum;
    uint32_t FValue = 0;
};

// Labels from 0 at the bottom to Top, every Step, level with a TStatBar's grid.
class TStatScale : public QWidget {
    Q_OBJECT
public:
    TStatScale(int Top, int Step, Qt::Alignment Side, QWidget* Parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    int FTop, FStep;
    Qt::Alignment FSide;
};
