#pragma once
// A small indicator lamp: round or square, one colour when on and one when off, drawn
// with a bevel like a panel lamp.

#include <QColor>
#include <QWidget>

enum TLEDShape : uint8_t { lsRound = 0, lsSquare = 1 };
enum TLEDBevel : uint8_t { lbNone = 0, lbLowered = 1, lbRaised = 2 };

class TLEDIndicator : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE SetActive NOTIFY ActiveChanged)

public:
    explicit TLEDIndicator(QWidget* Parent = nullptr);

    bool Active() const { return FActive; }
    void SetActive(bool Value);

    TLEDShape Shape() const { return FShape; }
    void SetShape(TLEDShape Value);
    TLEDBevel Bevel() const { return FBevel; }
    void SetBevel(TLEDBevel Value);

    // The off colour defaults to the window's button face, so a dark lamp blends in.
    QColor OnColor() const { return FOnColor; }
    void SetOnColor(const QColor& Value);
    QColor OffColor() const;
    void SetOffColor(const QColor& Value);

    // The colour the lamp shows now.
    QColor CurrentColor() const { return FActive ? FOnColor : OffColor(); }

    QSize sizeHint() const override { return {14, 14}; }
    QSize minimumSizeHint() const override { return {8, 8}; }

Q_SIGNALS:
    void ActiveChanged(bool Active);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    bool FActive = false;
    TLEDShape FShape = lsRound;
    TLEDBevel FBevel = lbLowered;
    QColor FOnColor = Qt::red;
    QColor FOffColor; // invalid: follow the palette
};
