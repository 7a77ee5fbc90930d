#pragma once
// A program the tests start and run to its end, the program under test by default: how it ended,
// what it wrote and how long it took.
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <string>

struct ProgramRun {
    int exitCode = -1;  // -1: it ended by a signal or did not end
    bool finished = false;
    QString err;
    QString out;
    qint64 elapsedMs = 0;
    // Both outputs, for a failure's message.
    std::string Log() const { return (out + err).toStdString(); }
};

// How long a run may take before it counts as hung. Generous on purpose: under the sanitizer on a
// busy machine a software-rendered frame can take seconds.
inline constexpr int kHungAfterMs = 600000;

// Runs `program` with `args` in `env`, from `workingDir` when one is given; one that runs past
// `timeoutMs` is killed and counts as not finished. One that cannot start says why in `err`.
inline ProgramRun RunProgram(const QStringList& args,
                             const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
                             int timeoutMs = kHungAfterMs, const QString& workingDir = QString(),
                             const QString& program = QUELVANE_EXE) {
    QProcess p;
    p.setProcessEnvironment(env);
    if (!workingDir.isEmpty()) p.setWorkingDirectory(workingDir);
    QElapsedTimer clock;
    clock.start();
    p.start(program, args);
    ProgramRun r;
    if (!p.waitForStarted(30000)) {
        r.err = program + ": " + p.errorString();
        return r;
    }
    r.finished = p.waitForFinished(timeoutMs);
    r.elapsedMs = clock.elapsed();
    if (!r.finished) p.kill();
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    return r;
}

// Another program than the one under test (a tool, a wrapper around the program), run the same way.
inline ProgramRun RunCommand(const QString& program, const QStringList& args,
                             const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
                             const QString& workingDir = QString()) {
    return RunProgram(args, env, kHungAfterMs, workingDir, program);
}
