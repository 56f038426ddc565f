// SPDX-License-Identifier: Apache-2.0
// Which answers still count. A component opens a round for each fetch (or connection attempt, or showing); a callback
// bound in a round runs only while that round is the latest, so the answers of an earlier one are dropped.
#pragma once

#include "web/Answer.h"

#include <QtGlobal>

#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>

namespace Tobrin::Pelmora::RC::Web {

namespace Detail {

// The std::function type of a callable with one call operator (not a generic lambda), and its first parameter.
template <class F> struct CallSignature : CallSignature<decltype(&std::remove_cvref_t<F>::operator())> {
};
template <class C, class R, class... A> struct CallSignature<R (C::*)(A...) const> {
    using type = std::function<R(A...)>;
    using first = std::tuple_element_t<0, std::tuple<A..., void>>;
};
template <class C, class R, class... A> struct CallSignature<R (C::*)(A...)> : CallSignature<R (C::*)(A...) const> {
};

}  // namespace Detail

class Latest {
  public:
    Latest() = default;
    Latest(const Latest &) = delete;
    Latest &operator=(const Latest &) = delete;

    // Opens a new round: whatever was bound before is stale from now on.
    void Renew() { ++*_round; }

    // fn, run only while the round it is bound in is the latest and this object exists. It keeps fn's signature, so a
    // request with a raw and a typed callback still picks by it.
    template <class F> typename Detail::CallSignature<F>::type Bind(F fn) const
    {
        return [round = std::weak_ptr<quint64>(_round), bound = *_round, fn = std::move(fn)](auto &&...args) {
            if (const auto current = round.lock(); current && *current == bound)
                fn(std::forward<decltype(args)>(args)...);
        };
    }

    // Renew, then Bind: the callback of a request that makes every earlier one stale.
    template <class F> auto Start(F fn)
    {
        Renew();
        return Bind(std::move(fn));
    }

    // The callback of a fetch: a stale answer is dropped, a failed or unreadable one goes to failed, a readable one's
    // record to loaded. The record type is that of loaded's parameter.
    template <class Loaded, class Failed> auto Fetch(Loaded loaded, Failed failed)
    {
        using T = std::remove_cvref_t<typename Detail::CallSignature<Loaded>::first>;
        return Start([loaded = std::move(loaded), failed = std::move(failed)](const Answer<T> &answer) {
            if (answer.record)
                loaded(*answer.record);
            else
                failed(answer);
        });
    }

  private:
    std::shared_ptr<quint64> _round = std::make_shared<quint64>(0);
};

}  // namespace Tobrin::Pelmora::RC::Web
