#include "DeviceProcesses.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <unistd.h>

namespace soundtest {

namespace {

// The fields of /proc/<pid>/stat after the command's name, which is in
// parentheses and may hold spaces: state, parent, ... (man 5 proc).
QStringList StatFields(pid_t pid, QString* name = nullptr)
{
    QFile file(QString("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString stat = QString::fromLocal8Bit(file.readAll());
    const qsizetype open = stat.indexOf('(');
    const qsizetype close = stat.lastIndexOf(')');
    if (open < 0 || close < open)
        return {};
    if (name != nullptr)
        *name = stat.mid(open + 1, close - open - 1);
    return stat.mid(close + 1).split(' ', Qt::SkipEmptyParts);
}

}  // namespace

void UseBuiltDeviceProgram()
{
    qputenv("VARNOOK_SOUND_DEVICE", SOUND_DEVICE_PROGRAM);
}

std::vector<pid_t> DeviceProcesses(pid_t parent)
{
    std::vector<pid_t> found;
    // The kernel keeps the first 15 characters of a program's name.
    const QString name = QString("varnook_sound_device").left(15);
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const pid_t pid = entry.toInt(&number);
        QString command;
        const QStringList fields = number ? StatFields(pid, &command) : QStringList();
        if (fields.size() > 1 && command == name && fields[1].toInt() == parent)
            found.push_back(pid);
    }
    return found;
}

bool Running(pid_t pid)
{
    const QStringList fields = StatFields(pid);
    return !fields.isEmpty() && fields[0] != "Z" && fields[0] != "X";
}

}  // namespace soundtest
