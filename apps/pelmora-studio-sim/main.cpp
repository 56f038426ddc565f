// SPDX-License-Identifier: Apache-2.0
// pelmora-studio-sim: a studio machine, the cloud API and the remote-control proxy on loopback.
#include "sim/StudioMachine.h"
#include "sim/StudioSimulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTextStream>

#include <cstdio>

namespace {

// Turns the command line into one Sim::SimConfig, starts the simulator with it, prints where each
// service can be reached and then hands control to the Qt event loop. Options that are not given
// leave the config's own defaults in place, which is why the port helper reports success for an
// absent option without touching its output. A bad argument ends the program with exit code 2 and
// a failed start with 1, both with a message on stderr. The list of addresses and the demo login
// goes to stdout, and only after the start has succeeded.
bool ReadPort(const QCommandLineParser &p, const QCommandLineOption &o, quint16 &out, QString &error)
{
    if (!p.isSet(o))
        return true;
    bool ok = false;
    const uint v = p.value(o).toUInt(&ok);
    // The range check has to come before the cast: 70000 would otherwise wrap to port 4464. Text
    // such as "abc" or "-1" fails the conversion and is caught through ok. 0 is accepted.
    if (!ok || v > 65535) {
        error = QStringLiteral("--%1 must be a port number (0 to 65535)").arg(o.names().first());
        return false;
    }
    out = quint16(v);
    return true;
}

}  // namespace

int main(int argc, char *argv[])
{
    // The application object must exist before the parser's process() call and before exec(), as
    // both depend on it.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pelmora-studio-sim"));

    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Simulates a studio in \"Remote\" mode for Pelmora Remote and pelmora-ctl: the studio machine on port 8973 of "
        "each --studio address, the cloud API and the remote-control proxy, all over plain HTTP."));
    p.addHelpOption();
    const QCommandLineOption studio(QStringLiteral("studio"),
                                    QStringLiteral("An address of the studio machine (repeatable; default 127.0.0.2)."),
                                    QStringLiteral("ADDRESS"));
    const QCommandLineOption studioPort(QStringLiteral("studio-port"),
                                        QStringLiteral("Port of the studio machine (default 8973)."),
                                        QStringLiteral("N"));
    const QCommandLineOption cloudPort(QStringLiteral("cloud-port"),
                                       QStringLiteral("Port of the cloud API (default: any free port)."),
                                       QStringLiteral("N"));
    const QCommandLineOption proxyPort(QStringLiteral("proxy-port"),
                                       QStringLiteral("Port of the remote-control proxy (default: any free port)."),
                                       QStringLiteral("M"));
    const QCommandLineOption controlPort(QStringLiteral("control-port"),
                                         QStringLiteral("Port of the control endpoint (default: any free port)."),
                                         QStringLiteral("P"));
    const QCommandLineOption noControl(QStringLiteral("no-control"),
                                       QStringLiteral("Run without the control endpoint."));
    const QCommandLineOption service(
        QStringLiteral("service-address"),
        QStringLiteral("Address of the cloud, the proxy and the control endpoint (default 127.0.0.1)."),
        QStringLiteral("ADDRESS"));
    const QCommandLineOption riders(QStringLiteral("riders"), QStringLiteral("Riders on bikes, 0 to 200 (default 12)."),
                                    QStringLiteral("N"));
    const QCommandLineOption scenario(
        QStringLiteral("scenario"),
        QStringLiteral("class (default), competition, ftp, empty or short (a 120 s profile of edge cases)."),
        QStringLiteral("NAME"));
    const QCommandLineOption manual(QStringLiteral("manual-clock"),
                                    QStringLiteral("Time moves only through the control endpoint's /clock/advance."));
    const QCommandLineOption update(QStringLiteral("update-seconds"),
                                    QStringLiteral("How long a content update takes (default 5)."),
                                    QStringLiteral("S"));
    const QCommandLineOption imperial(QStringLiteral("imperial"),
                                      QStringLiteral("An imperial location (miles, pounds, +1)."));
    const QCommandLineOption email(QStringLiteral("demo-email"),
                                   QStringLiteral("The demo instructor's e-mail address."), QStringLiteral("EMAIL"));
    const QCommandLineOption password(QStringLiteral("demo-password"),
                                      QStringLiteral("The demo instructor's password (default: a fresh one)."),
                                      QStringLiteral("PASSWORD"));
    const QCommandLineOption access(
        QStringLiteral("access"),
        QStringLiteral("How remote-control access is granted: now (default), after or never."),
        QStringLiteral("POLICY"));
    const QCommandLineOption accessDelay(
        QStringLiteral("access-delay"),
        QStringLiteral("Seconds until access is granted with --access after (default 10)."), QStringLiteral("S"));
    const QCommandLineOption verbose(QStringLiteral("verbose"),
                                     QStringLiteral("Log every request and answer (secrets masked)."));
    p.addOptions({studio, studioPort, cloudPort, proxyPort, controlPort, noControl, service, riders, scenario, manual,
                  update, imperial, email, password, access, accessDelay, verbose});
    // process() ends the program itself for --help, an unknown option or a missing value, so the
    // code below only sees options that parsed.
    p.process(app);

    QTextStream err(stderr);
    // Returns the exit code so that a check can report and leave main in one statement. 2 marks a
    // usage error, apart from the 1 used when the simulator can't start.
    auto fail = [&](const QString &message) {
        err << "pelmora-studio-sim: " << message << Qt::endl;
        return 2;
    };
    if (!p.positionalArguments().isEmpty())
        return fail(QStringLiteral("unexpected argument %1").arg(p.positionalArguments().first()));

    Sim::SimConfig config;
    if (p.isSet(studio)) {
        // The addresses given replace the default list instead of adding to it.
        config.studios.clear();
        for (const QString &a : p.values(studio)) {
            QHostAddress address;
            // Only literal IPv4 or IPv6 addresses pass; a host name such as localhost is refused,
            // because no name lookup is done.
            if (!address.setAddress(a))
                return fail(QStringLiteral("--studio %1 is not an IP address").arg(a));
            if (!config.studios.contains(address))
                config.studios << address;
        }
    }
    // setAddress() both checks and stores the value. The isSet() test in front keeps the default
    // when the option is absent.
    if (p.isSet(service) && !config.serviceAddress.setAddress(p.value(service)))
        return fail(QStringLiteral("--service-address %1 is not an IP address").arg(p.value(service)));
    QString error;
    // The chain stops at the first port that fails, so error holds the message for that one
    // option.
    if (!ReadPort(p, studioPort, config.studioPort, error) || !ReadPort(p, cloudPort, config.cloudPort, error) ||
        !ReadPort(p, proxyPort, config.proxyPort, error) || !ReadPort(p, controlPort, config.controlPort, error))
        return fail(error);
    config.control = !p.isSet(noControl);
    if (p.isSet(riders)) {
        bool ok = false;
        config.riders = p.value(riders).toInt(&ok);
        // ok is needed beside the range, since toInt() also returns 0 for text that is not a
        // number. A rejected value is already in config by then, but main returns before anything
        // uses it.
        if (!ok || config.riders < 0 || config.riders > 200)
            return fail(QStringLiteral("--riders must be 0 to 200"));
    }
    if (p.isSet(scenario)) {
        config.scenario = p.value(scenario);
        // The comparison is case-sensitive, and the same list supplies the error text, so a
        // scenario added there is accepted and named here without a change.
        if (!Sim::StudioMachine::Scenarios().contains(config.scenario))
            return fail(QStringLiteral("--scenario must be one of ") + Sim::StudioMachine::Scenarios().join(u", "));
    }
    config.manualClock = p.isSet(manual);
    if (p.isSet(update)) {
        bool ok = false;
        // Fractions such as 2.5 are allowed, and 0 is valid.
        config.updateSeconds = p.value(update).toDouble(&ok);
        if (!ok || config.updateSeconds < 0.0)
            return fail(QStringLiteral("--update-seconds must be 0 or more"));
    }
    // One switch changes both the units and the phone prefix.
    if (p.isSet(imperial)) {
        config.imperial = true;
        config.phoneCode = QStringLiteral("+1");
    }
    if (p.isSet(email))
        config.demoEmail = p.value(email);
    if (p.isSet(password)) {
        // An empty password given on purpose is refused, while leaving the option out keeps the
        // config's value.
        if (p.value(password).isEmpty())
            return fail(QStringLiteral("--demo-password must not be empty"));
        config.demoPassword = p.value(password);
    }
    if (p.isSet(access)) {
        const QString a = p.value(access);
        // The words must match exactly. Anything else is an error, so a typing mistake doesn't
        // fall back to the default policy.
        if (a == u"now")
            config.access = Sim::AccessPolicy::GrantNow;
        else if (a == u"after")
            config.access = Sim::AccessPolicy::GrantAfterDelay;
        else if (a == u"never")
            config.access = Sim::AccessPolicy::Never;
        else
            return fail(QStringLiteral("--access must be now, after or never"));
    }
    // The delay is read whatever --access says, but the cloud adds it only under GrantAfterDelay.
    if (p.isSet(accessDelay)) {
        bool ok = false;
        config.accessDelaySeconds = p.value(accessDelay).toDouble(&ok);
        if (!ok || config.accessDelaySeconds < 0.0)
            return fail(QStringLiteral("--access-delay must be 0 or more"));
    }
    // The filter is set before the simulator is built, so debug messages from its construction and
    // start are held back too.
    if (!p.isSet(verbose))
        QLoggingCategory::setFilterRules(QStringLiteral("pelmora.sim.debug=false"));

    // The simulator lives on main's stack, so it exists for as long as exec() runs and is
    // destroyed before app.
    Sim::StudioSimulator sim(config);
    if (!sim.Start(&error)) {
        err << "pelmora-studio-sim: " << error << Qt::endl;
        return 1;
    }

    QTextStream out(stdout);
    out << "Pelmora studio simulator (" << config.scenario << ", " << config.riders << " riders"
        << (config.manualClock ? ", manual clock" : "") << ")\n";
    for (const QHostAddress &a : sim.StudioAddresses()) {
        out << "  studio machine  http://" << a.toString() << ':' << config.studioPort << "/\n";
        // An address outside loopback is allowed but pointed out, since other machines may then be
        // able to connect.
        if (!a.isLoopback())
            out << "  note: " << a.toString() << " is not a loopback address\n";
    }
    if (!config.serviceAddress.isLoopback())
        out << "  note: the cloud, the proxy and the control endpoint are reachable from the network\n";
    // The simulator is asked for these URLs after Start() because by default the ports are any
    // free ones, which are not known from the options.
    out << "  cloud API       " << sim.CloudBaseUrl().toString() << '\n';
    out << "  proxy           " << sim.ProxyBaseUrl().toString() << "  (locationId " << sim.LocationId() << ")\n";
    if (config.control)
        out << "  control         " << sim.ControlUrl().toString() << "  (GET / lists the controls)\n";
    // The password is read back from the simulator, since it may be a fresh one that the user can
    // learn from this line.
    out << "  demo login      " << sim.DemoEmail() << " / " << sim.DemoPassword() << '\n';
    out << "  member phones   " << sim.MemberPhoneNumbers().join(QStringLiteral(", ")) << '\n';
    // exec() blocks until the program quits, so without the flush the text could sit in the
    // stream's buffer all that time.
    out.flush();
    return app.exec();
}
