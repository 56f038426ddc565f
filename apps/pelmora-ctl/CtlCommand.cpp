// SPDX-License-Identifier: Apache-2.0
#include "CtlCommand.h"

#include "platform/QtHttpTransport.h"
#include "web/UrlCreator.h"
#include "web/WebExecutor.h"
#include "web/models/RecordJson.h"
#include "web/models/RecordRegistry.h"

#include <QEventLoop>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>

#include <cstdio>
#include <limits>
#include <map>
#include <optional>

namespace Tobrin::Pelmora::RC::Ctl {

using Web::WebExecutor;
namespace Models = Web::Models;

namespace {

// Turns one command line into one request of the web client and prints the answer. Run reads the
// options into Options, finds the method name in the table that Methods builds, checks the
// argument count and hands a Call to the entry's start function. That function converts the text
// arguments through the Call and passes one of the Call's callbacks to WebExecutor. When the
// answer comes, the callback prints it and calls the finished function, which ends Run's event
// loop. The parse command sends nothing: it takes a record from the input through RecordRegistry
// to the output.
struct Options {
    // Whether this is set also picks the Connect overload: with an address, or without one.
    std::optional<QString> ip;
    bool isPublic = false;
    // The built-in default is used as it stands; only an address given as an option goes through
    // BaseAddress.
    QString proxyUrl = QStringLiteral(PELMORA_PROXY_URL);
    QString cloudUrl = QStringLiteral(PELMORA_CLOUD_URL);
    std::optional<QString> locationId;
    QString token;
};

// One method call: its arguments, their conversion, and the callbacks that print the answer.
class Call {
  public:
    Call(WebExecutor &web, QString token, QStringList args, const Io &io, std::function<void()> finished)
        : web(web), token(std::move(token)), _args(std::move(args)), _io(io), _finished(std::move(finished))
    {
    }

    // Public, with the token, because the table's start functions call the client directly.
    WebExecutor &web;
    const QString token;

    QString Text(int i) const { return _args.at(i); }
    qsizetype Count() const { return _args.size(); }

    // Converts argument i to an int from min to max, both included. On failure it records Usage
    // and returns nothing, and the caller then sends no request. With limits 0 and 100, the text
    // "101" converts, fails the upper limit and gives "not an integer from 0 to 100: 101".
    std::optional<int> Int(int i, int min = std::numeric_limits<int>::min(), int max = std::numeric_limits<int>::max())
    {
        // The pattern turns away forms that toInt would take, such as "+5". Text that does not
        // match leaves ok false, and so does a number too large for int, so both end in the
        // failure below.
        static const QRegularExpression decimal(QStringLiteral("^-?[0-9]+$"));
        bool ok = false;
        const int v = decimal.match(_args.at(i)).hasMatch() ? _args.at(i).toInt(&ok, 10) : 0;
        if (!ok || v < min || v > max) {
            // The range appears in the message only when the caller set a minimum, so a caller
            // that sets only a maximum would get a message without it.
            Fail(Usage,
                 QStringLiteral("not an integer%1: %2")
                     .arg(min == std::numeric_limits<int>::min() ? QString()
                                                                 : QStringLiteral(" from %1 to %2").arg(min).arg(max),
                          _args.at(i)));
            return std::nullopt;
        }
        return v;
    }

    // Like Int, but for values without a sign and up to 64 bits: 4000000000 passes here, though it
    // is above int's largest value, 2147483647. Text that is not all digits, or a number past 64
    // bits, is refused.
    std::optional<quint64> Unsigned(int i)
    {
        static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
        bool ok = false;
        const quint64 v = digits.match(_args.at(i)).hasMatch() ? _args.at(i).toULongLong(&ok, 10) : 0;
        if (!ok) {
            Fail(Usage, QStringLiteral("not an unsigned number: ") + _args.at(i));
            return std::nullopt;
        }
        return v;
    }

    // The match is exact: "True" and "1" are refused.
    std::optional<bool> Flag(int i)
    {
        if (_args.at(i) == u"true")
            return true;
        if (_args.at(i) == u"false")
            return false;
        Fail(Usage, QStringLiteral("not true or false: ") + _args.at(i));
        return std::nullopt;
    }

    // Parses argument i as JSON for T; name serves only the message. A failure here is BadInput
    // (exit status 1), while the other conversions fail with Usage (2).
    template <Models::DescribedRecord T> std::optional<T> Record(int i, const char *name)
    {
        auto record = Models::ParseRecord<T>(_args.at(i));
        if (!record)
            Fail(BadInput, QStringLiteral("the argument is not a JSON object for %1").arg(QLatin1String(name)));
        return record;
    }

    // Run asks this after the start function: true means that an argument was refused and no
    // callback was handed over.
    bool Failed() const { return _failure.has_value(); }
    int FailureCode() const { return _failure.value_or(Done); }

    // The callback prints true or false on a line of its own, then the answer's text as it came,
    // with no line break added. It captures this, so the Call must live until the answer arrives;
    // Run sees to that by waiting in its event loop.
    WebExecutor::GetCallback Get()
    {
        return [this](const QString &text, bool ok) {
            _io.out(QByteArray(ok ? "true\n" : "false\n") + text.toUtf8());
            _finished();
        };
    }
    // For requests whose answer is only success or failure; the lifetime rule of Get holds here
    // too.
    WebExecutor::PostCallback Post()
    {
        return [this](bool ok) {
            _io.out(ok ? "true\n" : "false\n");
            _finished();
        };
    }
    // Prints the size and not the picture: one of 640 by 480 gives "image 640 480", and no picture
    // gives "none".
    WebExecutor::PictureCallback Picture()
    {
        return [this](const std::optional<QImage> &image) {
            _io.out(image ? QStringLiteral("image %1 %2\n").arg(image->width()).arg(image->height()).toUtf8()
                          : QByteArray("none\n"));
            _finished();
        };
    }

  private:
    // Only the first failure counts, so the exit status belongs to the one message printed.
    void Fail(int code, const QString &message)
    {
        if (_failure)
            return;
        _failure = code;
        _io.err("pelmora-ctl: " + message.toUtf8() + '\n');
    }

    QStringList _args;
    // A reference, so the Io given to Run must outlive the Call. It does, because the Call is a
    // local of Run.
    const Io &_io;
    std::function<void()> _finished;
    // Empty as long as no argument has been refused.
    std::optional<int> _failure;
};

// One entry of the method table: the argument counts it accepts, with the token left out, and the
// function that sends the request.
struct Method {
    QList<int> argCounts;
    // Must either pass one of the Call's callbacks to a request or leave a failure in the Call. If
    // it did neither, Run would wait in its event loop for ever.
    std::function<void(Call &)> start;
};

using TokenGet = void (WebExecutor::*)(const QString &, QObject *, WebExecutor::GetCallback);
using TextTokenGet = void (WebExecutor::*)(const QString &, const QString &, QObject *, WebExecutor::GetCallback);

// For methods that take the token alone. The lambda copies the member pointer, so the entry stays
// valid after this function returns.
Method Plain(TokenGet m)
{
    return {{0}, [m](Call &c) { (c.web.*m)(c.token, nullptr, c.Get()); }};
}

// A method whose one argument is text, before the token.
Method WithText(TextTokenGet m)
{
    return {{1}, [m](Call &c) { (c.web.*m)(c.Text(0), c.token, nullptr, c.Get()); }};
}

// Accepts 0 to 100, both included. For other input Int has already recorded the failure, and
// nothing is sent.
Method Volume(void (WebExecutor::*m)(int, const QString &, QObject *, WebExecutor::GetCallback))
{
    return {{1}, [m](Call &c) {
                if (const auto v = c.Int(0, 0, 100))
                    (c.web.*m)(*v, c.token, nullptr, c.Get());
            }};
}

// Token first, then instructor and the item's name.
Method Select(void (WebExecutor::*m)(const QString &, const QString &, const QString &, QObject *,
                                     WebExecutor::GetCallback))
{
    return {{2}, [m](Call &c) { (c.web.*m)(c.token, c.Text(0), c.Text(1), nullptr, c.Get()); }};
}

// Built on first use and shared by Run and UsageText. The map keeps the names sorted, which sets
// their order in the help text, and a lookup is case-sensitive. Each argument count listed must
// cover the highest index that the entry reads for it. The last four entries pass no token, so
// --token does not affect them.
const std::map<QString, Method> &Methods()
{
    using W = WebExecutor;
    static const std::map<QString, Method> methods = {
        {"Connect", {{0}, [](Call &) {}}},  // handled by Run: it depends on --ip and --public
        {"Disconnect", Plain(&W::Disconnect)},
        {"Release", Plain(&W::Release)},
        {"GetCurrentState", Plain(&W::GetCurrentState)},
        {"GetSettings", Plain(&W::GetSettings)},
        {"SetSettings",
         {{1},
          [](Call &c) {
              // When the JSON does not parse, the request is skipped and Run returns BadInput. The
              // other record entries follow the same pattern.
              if (const auto r = c.Record<Models::Setting>(0, "Setting"))
                  c.web.SetSettings(*r, c.token, nullptr, c.Post());
          }}},
        {"IpClick", WithText(&W::IpClick)},
        {"CoClick", WithText(&W::CoClick)},
        {"IpSetVolume", Volume(&W::IpSetVolume)},
        {"CoSetVolume", Volume(&W::CoSetVolume)},
        {"CoSetHCPMode",
         {{1},
          [](Call &c) {
              // No limits are passed, so any int goes to the client.
              if (const auto ftp = c.Int(0))
                  c.web.CoSetHCPMode(*ftp, c.token, nullptr, c.Get());
          }}},
        {"CoGetTeams", Plain(&W::CoGetTeams)},
        {"SetTeamBikes",
         {{1},
          [](Call &c) {
              if (const auto r = c.Record<Models::TeamBikeList>(0, "TeamBikeList"))
                  c.web.SetTeamBikes(*r, c.token, nullptr, c.Post());
          }}},
        {"SetGauge", WithText(&W::SetGauge)},
        {"GetPopupScriptClosed", Plain(&W::GetPopupScriptClosed)},
        {"AutoEndPopup", Plain(&W::AutoEndPopup)},
        {"VideoFailedClose", Plain(&W::VideoFailedClose)},
        {"GetHideShowUsers", Plain(&W::GetHideShowUsers)},
        {"SetHideShowUser",
         {{1},
          [](Call &c) {
              if (const auto r = c.Record<Models::HideShowUsers>(0, "HideShowUsers"))
                  c.web.SetHideShowUser(*r, c.token, nullptr, c.Post());
          }}},
        {"SetHideShowUsers",
         {{1},
          [](Call &c) {
              // One letter apart from the entry above: this one takes a flag and prints the
              // answer's text, that one takes a JSON record and prints only true or false.
              if (const auto active = c.Flag(0))
                  c.web.SetHideShowUsers(*active, c.token, nullptr, c.Get());
          }}},
        {"HideBookedUsers", Plain(&W::HideBookedUsers)},
        {"GetInstructors", Plain(&W::GetInstructors)},
        {"GetRoutes", WithText(&W::GetRoutes)},
        {"GetVideos", WithText(&W::GetVideos)},
        {"GetMusic", WithText(&W::GetMusic)},
        {"SelectRoute", Select(&W::SelectRoute)},
        {"SelectVideo", Select(&W::SelectVideo)},
        {"SelectMusic", Select(&W::SelectMusic)},
        {"SetFavorite",
         {{3}, [](Call &c) { c.web.SetFavorite(c.Text(0), c.Text(1), c.Text(2), c.token, nullptr, c.Get()); }}},
        {"StopRoute", Plain(&W::StopRoute)},
        {"StopVideo", Plain(&W::StopVideo)},
        {"StopMusic", Plain(&W::StopMusic)},
        {"UpdateAll", Plain(&W::UpdateAll)},
        {"UpdateVideos", Plain(&W::UpdateVideos)},
        {"UpdateMusic", Plain(&W::UpdateMusic)},
        {"UpdateRoutes", Plain(&W::UpdateRoutes)},
        {"GetRoutePicture", {{1}, [](Call &c) { c.web.GetRoutePicture(c.Text(0), c.token, nullptr, c.Picture()); }}},
        {"GetRouteImage", {{1}, [](Call &c) { c.web.GetRouteImage(c.Text(0), c.token, nullptr, c.Picture()); }}},
        {"GetCurrentExternalState",
         {{1},
          [](Call &c) {
              // The token goes before the id in this signature, unlike the methods wrapped by
              // WithText.
              if (const auto id = c.Int(0))
                  c.web.GetCurrentExternalState(c.token, *id, nullptr, c.Get());
          }}},
        {"GetSchedules", Plain(&W::GetSchedules)},
        {"DeleteSchedule", WithText(&W::DeleteSchedule)},
        {"GetSessions", Plain(&W::GetSessions)},
        {"GetSessionsDetails", WithText(&W::GetSessionsDetails)},
        {"GetSessionBookings", WithText(&W::GetSessionBookings)},
        {"GetSessionBikes",
         {{0, 1},
          [](Call &c) {
              // Two overloads share the name, and the argument count chooses. Text(0) may be read
              // only in the second branch, since without arguments there is no index 0.
              if (c.Count() == 0)
                  c.web.GetSessionBikes(c.token, nullptr, c.Get());
              else
                  c.web.GetSessionBikes(c.Text(0), c.token, nullptr, c.Get());
          }}},
        {"CancelBooking",
         {{1},
          [](Call &c) {
              if (const auto id = c.Int(0))
                  c.web.CancelBooking(c.token, *id, nullptr, c.Get());
          }}},
        {"ConfirmPhone",
         {{1, 3},
          [](Call &c) {
              // The number is converted first because both forms need it. The list {1, 3} shuts
              // out two arguments, so any count other than 1 means that Text(1) and Text(2) exist.
              const auto phone = c.Unsigned(0);
              if (!phone)
                  return;
              if (c.Count() == 1)
                  c.web.ConfirmPhone(*phone, c.token, nullptr, c.Get());
              else
                  c.web.ConfirmPhone(*phone, c.Text(1), c.Text(2), c.token, nullptr, c.Get());
          }}},
        {"ConfirmBooking",
         {{1},
          [](Call &c) {
              if (const auto r = c.Record<Models::BookingModel>(0, "BookingModel"))
                  c.web.ConfirmBooking(*r, c.token, nullptr, c.Post());
          }}},
        {"GetLocationBelts", Plain(&W::GetLocationBelts)},
        {"GetExternalScreens", Plain(&W::GetExternalScreens)},
        {"GetLocationNetwork",
         {{2}, [](Call &c) { c.web.GetLocationNetwork(c.Text(0), c.Text(1), nullptr, c.Get()); }}},
        {"GetUpdateLocation", {{2}, [](Call &c) { c.web.GetUpdateLocation(c.Text(0), c.Text(1), nullptr, c.Get()); }}},
        {"RequestRemoteControlAccess",
         {{3}, [](Call &c) { c.web.RequestRemoteControlAccess(c.Text(0), c.Text(1), c.Text(2), nullptr, c.Get()); }}},
        {"ResetRemoteControlAccess",
         {{1}, [](Call &c) { c.web.ResetRemoteControlAccess(c.Text(0), nullptr, c.Get()); }}},
    };
    return methods;
}

// Returns the exit status, so a caller can report the mistake and leave in one statement.
int UsageError(const Io &io, const QString &message)
{
    io.err("pelmora-ctl: " + message.toUtf8() + "\nRun pelmora-ctl --help for the usage.\n");
    return Usage;
}

// An http or https base address, with the closing "/" added when it lacks one.
std::optional<QString> BaseAddress(const QString &text)
{
    // The slash is added before the check, so what is checked is exactly the text that will be
    // used.
    const QString base = text.endsWith(u'/') ? text : text + u'/';
    if (!Web::Helpers::UrlCreator::IsBaseUrl(base))
        return std::nullopt;
    return base;
}

// Reads one JSON text, passes it through the named record type and prints the result. A wrong
// command line gives Usage, and input that the registry rejects gives BadInput with the registry's
// message.
int Parse(const QStringList &args, const Io &io)
{
    QStringList rest = args;
    // The flag counts only in first place. "--items NAME" leaves one argument and goes on; "NAME
    // --items" leaves two and ends in the usage error.
    const bool items = !rest.isEmpty() && rest.first() == u"--items";
    if (items)
        rest.removeFirst();
    if (rest.size() != 1)
        return UsageError(io, QStringLiteral("parse takes one record name"));
    const QString name = rest.first();
    if (!Models::RecordRegistry::Contains(name))
        return UsageError(io, QStringLiteral("unknown record: ") + name);
    // Read only after the name is known to be good, so a mistyped name fails at once instead of
    // waiting for input.
    const QByteArray input = io.readInput();
    const Models::RecordText result = Models::RecordRegistry::RoundTrip(name, input, items);
    if (!result.ok) {
        io.err("pelmora-ctl: " + result.error.toUtf8() + '\n');
        return BadInput;
    }
    io.out(result.json + '\n');
    return Done;
}

}  // namespace

QByteArray UsageText()
{
    QByteArray text = "Usage:\n"
                      "  pelmora-ctl [OPTIONS] METHOD [ARG...]\n"
                      "  pelmora-ctl parse [--items] RECORD        (one JSON text on standard input)\n"
                      "\n"
                      "Options:\n"
                      "  --ip ADDRESS         the studio machine's LAN address (port 8973)\n"
                      "  --public             send studio requests through the remote-control proxy\n"
                      "  --proxy-url URL      the proxy's base address (default " PELMORA_PROXY_URL ")\n"
                      "  --cloud-url URL      the cloud API base address (default " PELMORA_CLOUD_URL ")\n"
                      "  --location-id ID     the location id the proxy connects to\n"
                      "  --token TOKEN        the token for token-bearing methods\n"
                      "  --help               this text\n"
                      "\n"
                      "ARGs are the method's parameters other than the token, in the order of its signature;\n"
                      "integers in decimal, flags as true or false, records of POST methods as JSON text.\n"
                      "\nMethods:\n";
    // Starts with one space and each name adds another, so every row is indented by two. The test
    // leaves out the separating space: 90 characters and a name of 10 make 100, which still fits,
    // and the row comes to 101.
    QByteArray line = " ";
    for (const auto &[name, method] : Methods()) {
        if (line.size() + name.size() > 100) {
            text += line + '\n';
            line = " ";
        }
        line += ' ' + name.toLatin1();
    }
    // The last row is still in line when the loop ends and is added here.
    return text + line + '\n';
}

Io StandardIo()
{
    return {
        [](const QByteArray &bytes) {
            std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
            // Flushed at once, so the text is not held back when the output is a pipe or a file.
            std::fflush(stdout);
        },
        [](const QByteArray &bytes) {
            std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stderr);
            std::fflush(stderr);
        },
        [] {
            QFile in;
            // An input that cannot be opened looks the same to the caller as an empty one.
            if (!in.open(stdin, QIODevice::ReadOnly))
                return QByteArray();
            return in.readAll();
        },
    };
}

int Run(const QStringList &arguments, const Io &io)
{
    Options options;
    qsizetype i = 0;
    // Moves i to the option's value, and the loop's own ++i then steps past it. With an option at
    // index 0, the value is read at 1 and the next round starts at 2. Returns nothing when the
    // option is the last argument.
    auto value = [&]() -> std::optional<QString> {
        if (i + 1 >= arguments.size())
            return std::nullopt;
        return arguments.at(++i);
    };
    // Options end at the first argument that does not begin with "--". What follows belongs to the
    // method even if it begins so, which is how "parse --items" reaches Parse.
    for (; i < arguments.size() && arguments.at(i).startsWith(u"--"); ++i) {
        const QString option = arguments.at(i);
        // Acts where it stands: mistakes before it are reported first, and arguments after it are
        // not looked at.
        if (option == u"--help") {
            io.out(UsageText());
            return Done;
        }
        if (option == u"--public") {
            options.isPublic = true;
            continue;
        }
        const auto v = value();
        if (!v)
            return UsageError(io, option + QStringLiteral(" needs a value"));
        if (option == u"--ip") {
            options.ip = *v;
        } else if (option == u"--token") {
            options.token = *v;
        } else if (option == u"--location-id") {
            options.locationId = *v;
        } else if (option == u"--proxy-url" || option == u"--cloud-url") {
            const auto base = BaseAddress(*v);
            if (!base)
                return UsageError(io, option + QStringLiteral(" needs an http or https address: ") + *v);
            (option == u"--proxy-url" ? options.proxyUrl : options.cloudUrl) = *base;
        } else {
            return UsageError(io, QStringLiteral("unknown option: ") + option);
        }
    }
    if (i >= arguments.size())
        return UsageError(io, QStringLiteral("no method given"));
    const QString name = arguments.at(i);
    const QStringList args = arguments.mid(i + 1);
    // Must come before the lookup, because parse is not in the table.
    if (name == u"parse")
        return Parse(args, io);

    const auto found = Methods().find(name);
    if (found == Methods().end())
        return UsageError(io, QStringLiteral("unknown method: ") + name);
    const Method &method = found->second;
    // This check is what makes the fixed indexes in the start functions valid. ConfirmPhone with
    // two arguments ends here with "ConfirmPhone takes 1 or 3 argument(s), not 2".
    if (!method.argCounts.contains(int(args.size()))) {
        QStringList counts;
        for (int n : method.argCounts)
            counts << QString::number(n);
        return UsageError(io, QStringLiteral("%1 takes %2 argument(s), not %3")
                                  .arg(name, counts.join(QStringLiteral(" or ")))
                                  .arg(args.size()));
    }

    // The order of these locals matters at the end: they are destroyed in reverse, so the Call
    // goes before the client it refers to, and the client before the transport it was built on.
    Platform::QtHttpTransport transport;
    WebExecutor web(transport, options.proxyUrl, options.cloudUrl);
    web.SetIsPublicIP(options.isPublic);
    if (options.locationId)
        web.SetLocationID(*options.locationId);

    QEventLoop loop;
    bool finished = false;
    Call call(web, options.token, args, io, [&] {
        finished = true;
        loop.quit();
    });
    // Connect takes the address as an argument of its own; for the other methods it is set on the
    // client before the request starts.
    if (name == u"Connect") {
        if (options.ip)
            web.Connect(*options.ip, nullptr, call.Get());
        else
            web.Connect(nullptr, call.Get());
    } else {
        if (options.ip)
            web.SetBaseIP(*options.ip);
        method.start(call);
        // Returns before the event loop, since no request is under way that could end it.
        if (call.Failed())
            return call.FailureCode();
    }
    // The callback may already have run inside the start function. A quit() before exec() has no
    // effect, so without the flag the loop would then never end.
    if (!finished)
        loop.exec();
    // Reached for failed requests too: their outcome is in the printed text, not in the exit
    // status.
    return Done;
}

}  // namespace Tobrin::Pelmora::RC::Ctl
