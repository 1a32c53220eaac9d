// libFuzzer target for the answers of the outside services, one reader per
// run (CORVANE_FUZZ_READER):
//   market_chart  a chart answer: the quote, the series, dividends and splits
//   market_json   the rates service's answers, symbol search, NAV history
//   market_files  the AMFI NAV file and the exchange's CSV lists
//   google        Drive's listing pages (the input is the answer to every
//                 page), a token answer, and Google's error bodies
// Besides the sanitizers it stops on an answer the page could not take: a
// number that is not finite where a value is read (null in the JSON), a
// rate, ratio or series value that is not above 0, a text that is not valid
// UTF-8 (the JSON writer throws), a listing that does not end, and a token
// cached for longer than a day.
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <streambuf>
#include <string>
#include <string_view>

#include "backup/drive_files.h"
#include "backup/google_errors.h"
#include "backup/google_tokens.h"
#include "fuzz_support.h"
#include "providers/amfi_nav_file.h"
#include "providers/chart_answer.h"
#include "providers/exchange_rates.h"
#include "providers/fund_nav_history.h"
#include "providers/nse_csv.h"
#include "providers/symbol_search.h"
#include "runtime/platform.h"
#include "state/app_state.h"
#include "util/text.h"

namespace {

using corvane::PricePoint;
using corvane::ServiceJson;
using corvane::fuzzing::check;

void check_positive(const std::vector<PricePoint>& points) {
  for (const PricePoint& point : points) check(std::isfinite(point.nav) && point.nav > 0);
  (void)corvane::to_json(points).dump();
}

void check_finite(const std::optional<double>& value) { check(!value || std::isfinite(*value)); }

void read_chart(const ServiceJson& answer) {
  const corvane::Quote quote = corvane::read_quote(answer, "ABC.NS");
  check_finite(quote.price);
  check_finite(quote.prev_close);
  (void)corvane::to_json(quote).dump();
  check_positive(corvane::read_chart_points(answer, true));
  check_positive(corvane::read_chart_points(answer, false));
  check_positive(corvane::read_chart_highs(answer));
  if (const ServiceJson* result = corvane::chart_result(answer)) {
    const corvane::DividendsAndSplits events = corvane::read_dividends_and_splits(*result);
    check_positive(events.dividends);
    check_positive(events.splits);
  }
}

void read_market_json(const ServiceJson& answer) {
  std::vector<std::string> codes = {"USD", "EUR"};
  if (const ServiceJson* rates = corvane::json_member(&answer, "rates"); rates != nullptr && rates->is_object()) {
    for (const auto& [code, value] : rates->items()) codes.push_back(code);
  }
  for (const corvane::FxRate& rate : corvane::read_latest_rates(answer, codes)) {
    check(std::isfinite(rate.rate) && rate.rate > 0);
    (void)corvane::to_json(rate).dump();
  }
  for (const PricePoint& point : corvane::read_rate_history(answer)) check(std::isfinite(point.nav));
  for (const PricePoint& point : corvane::read_nav_history(answer)) check(std::isfinite(point.nav));
  for (const corvane::SearchHit& hit : corvane::read_search_hits(answer)) (void)corvane::to_json(hit).dump();
}

void read_market_files(std::string_view bytes) {
  // As the downloads are made ready for reading.
  const std::string text = corvane::lossy_utf8(bytes);
  for (const corvane::AmfiScheme& scheme : corvane::parse_amfi_nav_file(text)) check_finite(scheme.nav);
  for (const auto& listing : corvane::read_equity_list(text)) (void)corvane::to_json(listing).dump();
  for (const auto& change : corvane::read_symbol_change_list(text)) (void)corvane::to_json(change).dump();
}

class FixedClock final : public corvane::Clock {
 public:
  [[nodiscard]] std::chrono::system_clock::time_point now() const override {
    return std::chrono::system_clock::time_point(std::chrono::seconds(1'765'000'000));
  }
};

void read_google(std::string_view body) {
  const nlohmann::json answer = nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
  std::size_t fetched = 0;
  auto listing = corvane::read_drive_listing(
      [&](const std::optional<std::string>&) -> std::expected<nlohmann::json, std::string> {
        ++fetched;
        if (answer.is_discarded()) return std::unexpected(std::string("not JSON"));
        return answer;
      },
      nullptr);
  check(fetched <= corvane::kMostListingPages);
  if (listing) {
    for (const corvane::DriveBackupFile& file : *listing) (void)corvane::to_json(file).dump();
  }

  static corvane::AppState state("/nonexistent");
  static const FixedClock clock;
  if (!answer.is_discarded()) {
    corvane::parse_token_response(state, clock, answer);
    auto cached = state.access_token.lock();
    check(cached.has_value());
    if (**cached) {
      check((**cached)->expires_at <= clock.now_unix() + corvane::kLongestAccessTokenSeconds);
      check((**cached)->expires_at >= clock.now_unix() - corvane::kAccessTokenMarginSeconds);
      (**cached).reset();
    }
  }

  const long status = 400 + static_cast<long>(body.size() % 200);
  const std::string sentence = corvane::map_google_error(status, body);
  check(corvane::lossy_utf8(sentence) == sentence);
}

// Takes whatever is written and keeps none of it.
class DiscardingBuffer final : public std::streambuf {
 protected:
  int overflow(int c) override { return traits_type::not_eof(c); }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // map_google_error writes every answer on standard error.
  static DiscardingBuffer discarded;
  std::cerr.rdbuf(&discarded);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string_view reader = corvane::fuzzing::fuzzed_reader();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (reader == "market_files") {
    read_market_files(text);
  } else if (reader == "google") {
    read_google(text);
  } else {
    const ServiceJson answer = ServiceJson::parse(text, nullptr, /*allow_exceptions=*/false);
    if (answer.is_discarded()) return 0;
    if (reader == "market_chart") {
      read_chart(answer);
    } else if (reader == "market_json") {
      read_market_json(answer);
    } else {
      check(false);
    }
  }
  return 0;
}
