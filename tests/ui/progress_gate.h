#pragma once
// Holds the log viewer's ranking (on its worker thread) at a gate until the progress dialog has
// shown, then answers the dialog: so a test sees the dialog however fast the machine is.

#include "core/resultlog/LogReport.h"

#include <QApplication>
#include <QProgressDialog>
#include <QString>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

class ProgressGate {
public:
    // For LogViewer::SetTextRanker: the stand-in order, waiting while the gate is shut; counts its calls.
    kommaflink::TextRanker Ranker() {
        return [this](const std::vector<std::string_view>& texts) {
            ++RankCalls;
            while (shut_) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            return kommaflink::RankByFoldedBytes(texts);
        };
    }

    // Shuts the gate; the first visible progress dialog is handed to answer, then the gate opens.
    // With no dialog in sight for 30 s it opens anyway, and the test's checks fail.
    void Watch(std::function<void(QProgressDialog& dialog)> answer) {
        Label.clear();
        shut_ = true;
        int looks = 0;
        timer_.setInterval(10);
        QObject::disconnect(&timer_, nullptr, nullptr, nullptr);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this, answer, looks]() mutable {
            auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            if (progress != nullptr && progress->isVisible() && Label.isEmpty()) {
                Label = progress->labelText();
                answer(*progress);
                shut_ = false;
            } else if (++looks > 3000) {
                shut_ = false;
            }
        });
        timer_.start();
    }

    // Stops watching and opens the gate.
    void Stop() {
        timer_.stop();
        shut_ = false;
    }

    QString Label; // of the dialog seen, empty when none showed
    std::atomic<int> RankCalls{0};

private:
    std::atomic<bool> shut_{false};
    QTimer timer_;
};
