#pragma once

#include <QThread>

#include <functional>

namespace orvalis {

// A thread that runs one function. Not QThread::create, whose std::async
// brings the standard library's shared states, and their type information,
// into what the program exports.
class Fil : public QThread
{
public:
    explicit Fil(std::function<void()> travail) : m_travail(std::move(travail)) {}

protected:
    void run() override { m_travail(); }

private:
    std::function<void()> m_travail;
};

} // namespace orvalis
