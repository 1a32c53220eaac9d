/*
 * Drives the db_query, db_execute and db_batch commands, giving each table row a fresh ledger
 * fixture. Each answer, or its exact error text, is compared with what the row expects. A row may
 * first run setup SQL, lock the vault or mark a restore as running. Afterwards it may run a check
 * query to prove what the command left in the database. The table covers how rows become JSON, how
 * parameters bind, what writes and batches answer or roll back, size limits, and the locked and
 * restoring states. Further tests check multi-megabyte answers for cuts and show that failures
 * leave the connection usable.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ledger/statement_limits.h"
#include "support/dispatch.h"
#include "support/ledger_fixture.h"

namespace corvane {
namespace {

using nlohmann::json;
using testing::call_command;
using testing::LedgerFixture;

// kLocked runs the vault_lock command before the call. kRestoring only sets the fixture state's
// restoring flag, which is cleared again before the check query.
enum class Ledger { kOpen, kLocked, kRestoring };

// An empty `error` means success is expected and `answer` is compared. Otherwise `answer` must be
// empty text and is ignored, and the error must match character for character.
struct SqlCase {
  const char* name;
  std::vector<std::string> setup;  // run with db_execute on the open ledger first
  Ledger ledger;
  const char* command;
  json args;
  std::string answer;  // expected JSON (compared with key order kept), or
  std::string error;   // the expected error text
  // Afterwards, with the ledger open and no restore running: this query must
  // answer `check_answer`.
  std::string check = "";
  std::string check_answer = "";
};

// Instances take their labels from each row's `name`.
class SqlCommands : public ::testing::TestWithParam<SqlCase> {};

// Parsing and re-dumping as ordered_json drops whitespace in the expected text but keeps its key
// order. For example "[{\"a\": 2}]" becomes "[{\"a\":2}]".
std::string normalised(const std::string& json_text) { return nlohmann::ordered_json::parse(json_text).dump(); }

TEST_P(SqlCommands, Answer) {
  const SqlCase& row = GetParam();
  // A new fixture per row, so no row sees another row's tables or lock state.
  LedgerFixture fixture(LedgerFixture::Kdf::kCheap);
  // Setup runs while the ledger is still open; locking or marking a restore only happens after it.
  for (const std::string& sql : row.setup) fixture.execute(sql);
  if (row.ledger == Ledger::kLocked) {
    // The lock must succeed, or a kLocked row would silently test an open ledger.
    ASSERT_TRUE(call_command(fixture.app(), "vault_lock").has_value());
  }
  // Assigned on every row, so kOpen and kLocked rows always run with no restore marked.
  fixture.state().restoring = row.ledger == Ledger::kRestoring;

  // answer_of_command gives the answer in its written form, so the exact text can be checked
  // before it is parsed.
  Answer written = testing::answer_of_command(fixture.app(), row.command, row.args);
  // When the answer was written as JSON text, that text must equal its own parse dumped again as
  // ordered_json: compact, with keys in the written order. Errors and answers of another form skip
  // this check.
  if (const auto* text = written ? std::get_if<JsonText>(&*written) : nullptr) {
    EXPECT_EQ(text->text(), nlohmann::ordered_json::parse(text->text()).dump())
        << "written as the dump of its tree would be";
  }
  // reply_of turns the written answer into a parsed value or an error text for the comparisons
  // below.
  testing::Reply answer = testing::reply_of(std::move(written));
  if (row.error.empty()) {
    ASSERT_TRUE(answer.has_value()) << answer.error();
    // Both sides are compact dumps, so the expected keys must appear in the same order as the
    // answer's. RowKeysInByteOrderOfNames relies on this.
    EXPECT_EQ(answer->dump(), normalised(row.answer));
  } else {
    // On an unexpected success, the streamed dump shows what came back instead of the error.
    ASSERT_FALSE(answer.has_value()) << answer->dump();
    EXPECT_EQ(answer.error(), row.error);
  }

  // Cleared first so the check query runs as it would on a normal open ledger, even after a
  // kRestoring row.
  fixture.state().restoring = false;
  if (!row.check.empty()) {
    // check_answer is parsed into json too, so spacing in the row's text does not matter.
    EXPECT_EQ(fixture.query(row.check).dump(), json::parse(row.check_answer).dump());
  }
}

// Builds the {"sql", "params"} object the three commands read; params defaults to an empty list,
// meaning no values to bind.
json query(const std::string& sql, json params = json::array()) { return {{"sql", sql}, {"params", params}}; }
// The same shape as query, named for the entries of a batch's statements list.
json statement(const std::string& sql, json params = json::array()) { return {{"sql", sql}, {"params", params}}; }

const std::string kTable = "CREATE TABLE t(v)";  // no column affinity: values keep their bound type
// The UNIQUE column lets a row force a constraint failure by inserting one value twice.
const std::string kUniqueTable = "CREATE TABLE u(v UNIQUE)";
// ?1 appears twice, so one bound value shows both its SQLite storage class and its value. Binding
// true gives type "integer" and v 1; 2^64−1 gives type "real".
const std::string kTypeAndValue = "SELECT typeof(?1) AS type, ?1 AS v";

// Keys follow the byte order of column names, so "Z" and "_" come before "z" and "é", and a
// repeated name keeps its later column. Blobs come back as base64 and reals that overflow to
// infinity as null. Integers past the signed 64-bit range bind as reals. When more values are
// given than needed, the error reports one more than needed: four values for one placeholder say
// "Got 2". A failing batch leaves no rows behind. A restore blocks writes and batches but lets
// queries through.
INSTANTIATE_TEST_SUITE_P(
    Table, SqlCommands,
    ::testing::Values(
        // ---- rows
        SqlCase{"RowKeysInByteOrderOfNames", {}, Ledger::kOpen, "db_query", query("SELECT 1 AS b, 2 AS a"),
                R"([{"a":2,"b":1}])"},
        SqlCase{"ByteOrderNotAlphabetical", {}, Ledger::kOpen, "db_query",
                query("SELECT 1 AS \"é\", 2 AS z, 3 AS \"Z\", 4 AS \"_\""), R"([{"Z":3,"_":4,"z":2,"é":1}])"},
        SqlCase{"LaterColumnOfOneNameWins", {}, Ledger::kOpen, "db_query", query("SELECT 1 AS a, 2 AS a"),
                R"([{"a":2}])"},
        SqlCase{"NoRowsIsAnEmptyList", {kTable}, Ledger::kOpen, "db_query", query("SELECT v FROM t"), "[]"},
        SqlCase{"BlobIsBase64", {}, Ledger::kOpen, "db_query", query("SELECT x'00FF' AS v, x'' AS e"),
                R"([{"e":"","v":"AP8="}])"},
        SqlCase{"InvalidUtf8BecomesReplacementCharacter", {}, Ledger::kOpen, "db_query",
                query("SELECT CAST(x'61FF62' AS TEXT) AS v"), "[{\"v\":\"a\\ufffdb\"}]"},
        SqlCase{"InfiniteRealIsNull", {}, Ledger::kOpen, "db_query", query("SELECT 1e999 AS p, -1e999 AS n"),
                R"([{"n":null,"p":null}])"},
        SqlCase{"ValueTypes", {}, Ledger::kOpen, "db_query",
                query("SELECT NULL AS n, 9223372036854775807 AS i, -2.5 AS r, 'ü' AS s"),
                R"([{"i":9223372036854775807,"n":null,"r":-2.5,"s":"ü"}])"},
        SqlCase{"TextEscapes", {}, Ledger::kOpen, "db_query",
                query("SELECT char(0, 1, 8, 9, 10, 12, 13, 31, 34, 92, 127, 8377) AS v"),
                R"([{"v":"\u0000\u0001\b\t\n\f\r\u001f\"\\\u007f₹"}])"},
        SqlCase{"ColumnNameEscapes", {}, Ledger::kOpen, "db_query", query("SELECT 1 AS \"a\"\"b\\\""),
                R"([{"a\"b\\":1}])"},
        SqlCase{"RealsAsTheirShortestText", {}, Ledger::kOpen, "db_query",
                query("SELECT 1.0 AS a, 0.1 AS b, 1e300 AS c, -0.0 AS d, 123456789012.5 AS e"),
                R"([{"a":1.0,"b":0.1,"c":1e300,"d":-0.0,"e":123456789012.5}])"},
        SqlCase{"ManyRowsKeepTheirOrder", {}, Ledger::kOpen, "db_query",
                query("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3) "
                      "SELECT i, 'r' || i AS s FROM n"),
                R"([{"i":1,"s":"r1"},{"i":2,"s":"r2"},{"i":3,"s":"r3"}])"},
        // The rows before the failure were already written: the answer is
        // the error alone, never a shorter list.
        SqlCase{"FailsPartWayThrough", {}, Ledger::kOpen, "db_query",
                query("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                      "SELECT CASE WHEN i < 4000 THEN i ELSE abs(-9223372036854775807 - 1) END AS v FROM n"),
                "", "integer overflow"},
        SqlCase{"FailsPartWayThroughOnMalformedJson", {kTable, "INSERT INTO t VALUES ('[1]'), ('[2]'), ('[')"},
                Ledger::kOpen, "db_query", query("SELECT json(v) AS v FROM t"), "", "malformed JSON"},
        SqlCase{"OnlyTheFirstStatementRuns", {}, Ledger::kOpen, "db_query", query("SELECT 1 AS a; SELECT 2 AS b"),
                R"([{"a":1}])"},
        SqlCase{"QueryOfAWriteRunsItOnce", {kTable}, Ledger::kOpen, "db_query", query("INSERT INTO t VALUES (7)"), "[]",
                "", "SELECT v FROM t", R"([{"v":7}])"},
        // ---- parameters
        SqlCase{"BindU64MaxAsReal", {}, Ledger::kOpen, "db_query",
                query(kTypeAndValue, json::parse("[18446744073709551615]")),
                R"([{"type":"real","v":1.8446744073709552e19}])"},
        SqlCase{"BindI64Min", {}, Ledger::kOpen, "db_query",
                query(kTypeAndValue, json::parse("[-9223372036854775808]")),
                R"([{"type":"integer","v":-9223372036854775808}])"},
        SqlCase{"BindI64MaxPlusOneAsReal", {}, Ledger::kOpen, "db_query",
                query(kTypeAndValue, json::parse("[9223372036854775808]")),
                R"([{"type":"real","v":9.223372036854776e18}])"},
        SqlCase{"BindTrueAsOne", {}, Ledger::kOpen, "db_query", query(kTypeAndValue, json::array({true})),
                R"([{"type":"integer","v":1}])"},
        SqlCase{"BindFalseAsZero", {}, Ledger::kOpen, "db_query", query(kTypeAndValue, json::array({false})),
                R"([{"type":"integer","v":0}])"},
        SqlCase{"BindFractionAsReal", {}, Ledger::kOpen, "db_query", query(kTypeAndValue, json::parse("[1.0]")),
                R"([{"type":"real","v":1.0}])"},
        SqlCase{"BindNull", {}, Ledger::kOpen, "db_query", query(kTypeAndValue, json::array({nullptr})),
                R"([{"type":"null","v":null}])"},
        SqlCase{"BindObjectAsSortedCompactJson", {}, Ledger::kOpen, "db_query",
                query(kTypeAndValue, json::parse(R"([{"b":1,"a":[2, {"d":null,"c":"x"}]}])")),
                R"([{"type":"text","v":"{\"a\":[2,{\"c\":\"x\",\"d\":null}],\"b\":1}"}])"},
        SqlCase{"BindText", {}, Ledger::kOpen, "db_query", query(kTypeAndValue, json::array({"₹ 5"})),
                R"([{"type":"text","v":"₹ 5"}])"},
        SqlCase{"NumberedAndNamedPlaceholdersByPosition", {}, Ledger::kOpen, "db_query",
                query("SELECT :x AS first, ?2 AS second", json::array({"a", "b"})), R"([{"first":"a","second":"b"}])"},
        SqlCase{"TooManyValues", {}, Ledger::kOpen, "db_query", query("SELECT ?1 AS v", json::array({1, 2})), "",
                "Wrong number of parameters passed to query. Got 2, needed 1"},
        SqlCase{"FarTooManyValuesCountNPlusOne", {}, Ledger::kOpen, "db_execute",
                query("UPDATE settings SET value = ?", json::array({1, 2, 3, 4})), "",
                "Wrong number of parameters passed to query. Got 2, needed 1"},
        SqlCase{"TooFewValues", {}, Ledger::kOpen, "db_query", query("SELECT ?, ?"), "",
                "Wrong number of parameters passed to query. Got 0, needed 2"},
        // ---- writes
        SqlCase{"ExecuteAnswersChangesAndLastId", {kTable, "INSERT INTO t VALUES (1)"}, Ledger::kOpen, "db_execute",
                query("INSERT INTO t VALUES (?1), (?2)", json::array({2, 3})), R"({"changes":2,"last_insert_id":3})"},
        SqlCase{"UpdateMatchingNothingKeepsTheEarlierInsertId",
                {kTable, "INSERT INTO t VALUES (1)", "INSERT INTO t VALUES (2)"}, Ledger::kOpen, "db_execute",
                query("UPDATE t SET v = 0 WHERE v > 5"), R"({"changes":0,"last_insert_id":2})"},
        SqlCase{"ExecuteRunsOnlyTheFirstStatement", {kTable}, Ledger::kOpen, "db_execute",
                query("INSERT INTO t VALUES (1); INSERT INTO t VALUES (2)"), R"({"changes":1,"last_insert_id":1})", "",
                "SELECT count(*) AS n FROM t", R"([{"n":1}])"},
        SqlCase{"ExecuteOfARowReturningStatement", {}, Ledger::kOpen, "db_execute", query("SELECT 1"), "",
                "Execute returned results - did you mean to call query?"},
        SqlCase{"SyntaxError", {}, Ledger::kOpen, "db_execute", query("INSERT INTO"), "",
                "incomplete input"},
        SqlCase{"ConstraintFailure", {kUniqueTable, "INSERT INTO u VALUES (1)"}, Ledger::kOpen, "db_execute",
                query("INSERT INTO u VALUES (1)"), "", "UNIQUE constraint failed: u.v"},
        SqlCase{"EmptySql", {}, Ledger::kOpen, "db_query", query("  -- nothing\n"), "",
                "The SQL text holds no statement"},
        SqlCase{"MissingParams", {}, Ledger::kOpen, "db_query", json{{"sql", "SELECT 1"}}, "",
                "invalid args `params` for command `db_query`: command db_query missing required key params"},
        // ---- batches
        SqlCase{"BatchAnswersEachResult", {kTable}, Ledger::kOpen, "db_batch",
                json{{"statements", json::array({statement("INSERT INTO t VALUES (?1)", json::array({"a"})),
                                                 json::array({"UPDATE t SET v = 'b'", json::array()}),
                                                 json{{"sql", "DELETE FROM t WHERE v = 'zz'"}, {"extra", 1}}})}},
                R"([{"changes":1,"last_insert_id":1},{"changes":1,"last_insert_id":1},{"changes":0,"last_insert_id":1}])",
                "", "SELECT v FROM t", R"([{"v":"b"}])"},
        SqlCase{"BatchRollsBackEverything", {kUniqueTable}, Ledger::kOpen, "db_batch",
                json{{"statements", json::array({statement("INSERT INTO u VALUES (1)"),
                                                 statement("INSERT INTO u VALUES (2)"),
                                                 statement("INSERT INTO u VALUES (1)")})}},
                "", "UNIQUE constraint failed: u.v", "SELECT count(*) AS n FROM u", R"([{"n":0}])"},
        SqlCase{"BatchRefusesARowReturningStatement", {kTable}, Ledger::kOpen, "db_batch",
                json{{"statements", json::array({statement("INSERT INTO t VALUES (1)"), statement("SELECT * FROM t")})}},
                "", "Execute returned results - did you mean to call query?", "SELECT count(*) AS n FROM t",
                R"([{"n":0}])"},
        SqlCase{"BatchCountErrorRollsBack", {kTable}, Ledger::kOpen, "db_batch",
                json{{"statements", json::array({statement("INSERT INTO t VALUES (1)"),
                                                 statement("INSERT INTO t VALUES (?)")})}},
                "", "Wrong number of parameters passed to query. Got 0, needed 1", "SELECT count(*) AS n FROM t",
                R"([{"n":0}])"},
        SqlCase{"EmptyBatch", {}, Ledger::kOpen, "db_batch", json{{"statements", json::array()}}, "[]"},
        SqlCase{"BatchStatementWithoutSql", {}, Ledger::kOpen, "db_batch",
                json{{"statements", json::array({json{{"params", json::array()}}})}}, "",
                "invalid args `statements` for command `db_batch`: key 'sql' not found"},
        // ---- limits
        SqlCase{"AnswerPastItsLimit", {}, Ledger::kOpen, "db_query",
                query("SELECT zeroblob(40000000) AS a, zeroblob(40000000) AS b"), "", kAnswerTooLargeText},
        SqlCase{"ManySmallRowsPastTheLimit", {}, Ledger::kOpen, "db_query",
                query("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1100) "
                      "SELECT i, zeroblob(60000) AS v FROM n"),
                "", kAnswerTooLargeText},
        SqlCase{"ValuePastTheLimitInARead", {}, Ledger::kOpen, "db_query", query("SELECT zeroblob(70000000) AS v"), "",
                kValueTooLargeText},
        SqlCase{"ValuePastTheLimitInAWrite", {kTable}, Ledger::kOpen, "db_execute",
                query("INSERT INTO t VALUES (zeroblob(?))", json::array({70000000})), "", kValueTooLargeText,
                "SELECT count(*) AS n FROM t", R"([{"n":0}])"},
        SqlCase{"TextPastTheLimitInABatch", {kTable}, Ledger::kOpen, "db_batch",
                json{{"statements", json::array({statement("INSERT INTO t VALUES (1)"),
                                                 statement("INSERT INTO t VALUES (hex(zeroblob(40000000)))")})}},
                "", kValueTooLargeText, "SELECT count(*) AS n FROM t", R"([{"n":0}])"},
        // ---- state
        SqlCase{"QueryWhenLocked", {}, Ledger::kLocked, "db_query", query("SELECT 1"), "", "locked"},
        SqlCase{"ExecuteWhenLocked", {}, Ledger::kLocked, "db_execute", query("SELECT 1"), "", "locked"},
        SqlCase{"BatchWhenLocked", {}, Ledger::kLocked, "db_batch", json{{"statements", json::array()}}, "", "locked"},
        SqlCase{"QueryDuringRestore", {}, Ledger::kRestoring, "db_query", query("SELECT 1 AS v"), R"([{"v":1}])"},
        SqlCase{"ExecuteDuringRestore", {kTable}, Ledger::kRestoring, "db_execute", query("INSERT INTO t VALUES (1)"),
                "", "A backup is being restored. Try again in a moment.", "SELECT count(*) AS n FROM t",
                R"([{"n":0}])"},
        SqlCase{"BatchDuringRestore", {kTable}, Ledger::kRestoring, "db_batch",
                json{{"statements", json::array({statement("INSERT INTO t VALUES (1)")})}}, "",
                "A backup is being restored. Try again in a moment.", "SELECT count(*) AS n FROM t", R"([{"n":0}])"}),
    [](const ::testing::TestParamInfo<SqlCase>& info) { return std::string(info.param.name); });

// The expected answer is built by a function, since a text of megabytes cannot be written out in
// the row.
struct LargeRowCase {
  const char* name;
  std::string sql;
  std::function<json()> rows;  // the answer expected
};

// Instances take their labels from each case's `name`.
class LargeRows : public ::testing::TestWithParam<LargeRowCase> {};

// Each row and the whole answer are many times larger than any buffer a
// writer would keep: nothing may be cut or reordered at a boundary.
TEST_P(LargeRows, AreAnsweredWhole) {
  LedgerFixture fixture(LedgerFixture::Kdf::kCheap);
  // Goes through call_command rather than the written-text path, so only the parsed answer is
  // compared.
  auto answer = call_command(fixture.app(), "db_query", query(GetParam().sql));
  ASSERT_TRUE(answer.has_value()) << answer.error();
  // Both sides are compared as parsed json values, and only a short note is printed on a
  // difference instead of megabytes of output.
  EXPECT_TRUE(json::parse(answer->dump()) == GetParam().rows()) << "answer differs";
}

// Comes to 3145735 bytes, which is 1 more than a multiple of 3, so the blob's base64 needs
// padding. Half of it, 1572867, sizes the text row.
constexpr std::size_t kLargeSize = 3 * 1024 * 1024 + 7;

INSTANTIATE_TEST_SUITE_P(
    Sizes, LargeRows,
    ::testing::Values(
        LargeRowCase{"Text", "SELECT 'a' || replace(hex(zeroblob(" + std::to_string(kLargeSize / 2) +
                                 ")), '00', 'é' || char(10)) || 'z' AS t",
                     [] {
                       // Mirrors the SQL: hex of n zero bytes is n pairs of "00", and each pair
                       // becomes "é" plus a newline between "a" and "z". With n = 1572867 and é
                       // taking two UTF-8 bytes, the text is 3n + 2 = 4718603 bytes.
                       std::string text = "a";
                       for (std::size_t i = 0; i < kLargeSize / 2; ++i) text += "é\n";
                       return json::array({{{"t", text + "z"}}});
                     }},
        LargeRowCase{"Blob", "SELECT zeroblob(" + std::to_string(kLargeSize) + ") AS b, 1 AS n",
                     [] {
                       // Each 3 zero bytes are "AAAA"; 1 or 2 left over end in padding.
                       std::string base64(kLargeSize / 3 * 4, 'A');
                       // Here kLargeSize % 3 is 1, so the answer is 1048578 × 4 = 4194312 'A's
                       // followed by "AA=="; "AAA=" would apply for a remainder of 2.
                       base64 += kLargeSize % 3 == 1 ? "AA==" : "AAA=";
                       return json::array({{{"b", base64}, {"n", 1}}});
                     }},
        LargeRowCase{"ManyRows",
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000) "
                     "SELECT i, i * 0.5 AS half FROM n",
                     [] {
                       json rows = json::array();
                       // Rows in the query's order, i from 1 to 200000. json sorts the keys, so
                       // "half" before "i" matches either key order.
                       for (int i = 1; i <= 200000; ++i) rows.push_back({{"half", i * 0.5}, {"i", i}});
                       return rows;
                     }}),
    [](const ::testing::TestParamInfo<LargeRowCase>& info) { return std::string(info.param.name); });

// Each failure must release its statement and any transaction it opened, so later commands on the
// same connection still work.
TEST(SqlCommands, AFailedStatementLeavesTheConnectionUsable) {
  LedgerFixture fixture(LedgerFixture::Kdf::kCheap);
  // Both fail because the table does not exist; neither changes anything.
  EXPECT_FALSE(call_command(fixture.app(), "db_query", query("SELECT nope FROM nowhere")).has_value());
  EXPECT_FALSE(call_command(fixture.app(), "db_execute", query("INSERT INTO nowhere VALUES (1)")).has_value());
  // A plain query still answers after the two failures.
  EXPECT_EQ(fixture.query("SELECT 1 AS v").dump(), R"([{"v":1}])");
  EXPECT_FALSE(call_command(fixture.app(), "db_batch",
                            json{{"statements", json::array({statement("INSERT INTO nowhere VALUES (1)")})}})
                   .has_value());
  // No transaction was left open by the failed batch: a new one can begin.
  EXPECT_TRUE(call_command(fixture.app(), "db_execute", query("BEGIN")).has_value());
  // COMMIT closes the transaction BEGIN opened, so the fixture ends with none open.
  EXPECT_TRUE(call_command(fixture.app(), "db_execute", query("COMMIT")).has_value());
}

}  // namespace
}  // namespace corvane
