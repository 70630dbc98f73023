#pragma once
// A random source that answers from a script and fails the running test on
// any draw the script did not expect, so a test knows exactly which
// decisions drew.
#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>

#include "game/ports.h"

class SkriptZufall : public dozo::Zufall {
public:
    SkriptZufall(std::initializer_list<double> werte = {}) : werte_(werte) {}
    // Appends one more expected draw.
    void Erwarten(double wert) { werte_.push_back(wert); }
    double Rnd() override {
        ++gezogen_;
        if (werte_.empty()) {
            ADD_FAILURE() << "unexpected random draw no. " << gezogen_;
            return 0.0;
        }
        const double w = werte_.front();
        werte_.pop_front();
        return w;
    }
    int Gezogen() const { return gezogen_; }
    bool Aufgebraucht() const { return werte_.empty(); }

private:
    std::deque<double> werte_;
    int gezogen_ = 0;
};
