#pragma once
// A horizontal bar gauge: a single black border, a white ground, a sky-blue bar and
// the percentage done written in its middle. A change of progress only schedules a
// paint, so a load that reports a thousand times a second costs one paint a frame.

#include <QWidget>

#include <cstdint>

class TGauge final : public QWidget {
public:
    explicit TGauge(QWidget* parent);

    /// The progress at a full bar; a maximum of 0 keeps the bar empty.
    void SetMaxValue(std::int64_t maxValue);
    /// The progress, kept within 0 and the maximum.
    void SetProgress(std::int64_t progress);

    std::int64_t MaxValue() const { return FMaxValue; }
    std::int64_t Progress() const { return FProgress; }
    int PercentDone() const;
    /// What the gauge writes in its middle, such as "25%".
    QString Text() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::int64_t FMaxValue = 100;
    std::int64_t FProgress = 0;
};
