#pragma once
// What the commands of zuvo-vouchers share: their arguments, their output and their refusals.

#include "headless_sign_in.h"

#include <QString>
#include <QStringList>
#include <cstdio>
#include <stdexcept>

namespace zuvo::vouchercli {

using headless::Refusal;
using headless::say;

// Walks a command's arguments: flags with a value, and the rest refused by name.
class Arguments
{
public:
    explicit Arguments(QStringList args) : m_args(std::move(args)) {}
    bool next();
    const QString &flag() const { return m_flag; }
    bool is(const char *name) const { return m_flag == QLatin1String(name); }
    QString value();
    int positiveNumber();
    [[noreturn]] void unknown() const;

private:
    QStringList m_args;
    qsizetype m_at = 0;
    QString m_flag;
};

// One command: its name, its usage text and what it runs (the exit status).
struct Command
{
    const char *name;
    const char *usage;
    int (*run)(const QStringList &args);
};

// The commands, each in its own file.
extern const Command kQueueCommand;
extern const Command kPostCommand;

} // namespace zuvo::vouchercli
