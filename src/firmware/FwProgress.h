#pragma once
// What the programming procedures tell the person: a bar over the pages and the step's text.
// The progress window, hnxctl and the tests implement it.

#include <QString>

class IFwProgress {
public:
    virtual ~IFwProgress() = default;
    virtual void SetMax(int Max) = 0; // the bar runs from 0 to Max
    virtual void SetPosition(int Position) = 0;
    virtual void SetTask(const QString& Text) = 0;
    virtual void Hide() {}
};
