/*
 * Starts faulty graph files and checks what is recorded about them. A fault in the file as a whole
 * makes Start return false, while a fault in one node, entity or wire drops that part and the rest
 * runs. The table of files covers the messages and the return value; the separate test at the end
 * fires outputs to show that the remaining wires still deliver.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/graph/graph_test_nodes.h"

namespace engine::graph {
namespace {

using ::testing::HasSubstr;

// One row of the table: the file, what Start must return, and texts that must each occur somewhere
// in the recorded problems. A problem that is not listed does not fail the row.
struct BadGraph {
  const char* file;
  bool starts;
  std::vector<std::string> problems;
};

// GoogleTest finds this by argument lookup and prints the file name for a failing row instead of
// the raw bytes of the struct.
void PrintTo(const BadGraph& bad, std::ostream* os) {
  *os << bad.file;
}

class GraphBadInput : public ::testing::TestWithParam<BadGraph> {};

TEST_P(GraphBadInput, IsRecordedWithItsFileAndLineAndNeverCrashes) {
  GraphWorld world;
  EXPECT_EQ(world.graphs.Start(GetParam().file), GetParam().starts);
  const std::string problems = world.AllProblems();
  for (const std::string& expected : GetParam().problems) {
    EXPECT_THAT(problems, HasSubstr(expected));
  }
  // One frame runs even where Start refused the file, so a half-built graph left behind would show
  // itself here.
  world.graphs.Update(0.1);
}

INSTANTIATE_TEST_SUITE_P(
    GraphFiles, GraphBadInput,
    ::testing::Values(
        BadGraph{"none.xml", false, {"none.xml: no such file"}},
        BadGraph{"../scene/levels/basic.lv", false, {"not a path under the assets folder"}},
        BadGraph{"malformed.xml", false, {"malformed.xml:4: malformed XML"}},
        BadGraph{"wrong_root.xml", false, {"wrong_root.xml:1: a graph file holds one <graph>"}},
        BadGraph{"bad_type.xml",
                 true,
                 {"bad_type.xml:5: wire from a \"string\" output into a \"float\" input "
                  "(src.Text -> sink.Num)",
                  "bad_type.xml:6: wire from a \"any\" output into a \"string\" input",
                  "bad_type.xml:7: wire from a \"float\" output into a \"string\" input"}},
        BadGraph{"bad_parts.xml",
                 true,
                 {"bad_parts.xml:3: unknown node kind \"no_such_kind\"",
                  "bad_parts.xml:4: node kind \"sink\" has no property \"colour\"",
                  "bad_parts.xml:5: id \"src\" comes twice",
                  "bad_parts.xml:6: <node> wants an id without a dot, not \"a.b\"",
                  "bad_parts.xml:7: property \"m_max\" of node kind \"tuned\" wants a number, "
                  "not \"lots\"",
                  "bad_parts.xml:8: node \"src\" (source) has no output \"Nope\"",
                  "bad_parts.xml:9: node \"sink\" (sink) has no input \"Nope\"",
                  "bad_parts.xml:10: no node \"ghost\"",
                  "bad_parts.xml:12: a wire wants from=\"node.port\" and to=\"node.port\"",
                  "bad_parts.xml:13: no scene entity named \"nobody\"",
                  "bad_parts.xml:14: a graph holds <node>, <entity> and <wire>, not <timer>"}}),
    [](const ::testing::TestParamInfo<BadGraph>& param_info) {
      // GoogleTest allows only letters, digits and underscores in these names, so everything but
      // letters and digits is dropped: "../scene/levels/basic.lv" becomes "scenelevelsbasiclv".
      // Two rows must not shrink to the same name.
      std::string name;
      for (const char c : std::string(param_info.param.file)) {
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
      }
      return name;
    });

TEST(GraphBadInputRest, WhatCouldBeReadOfAFaultyGraphStillRuns) {
  GraphWorld world;
  ASSERT_TRUE(world.graphs.Start("bad_type.xml"));
  world.journal.handles.at("src")->Fire("Flag");
  // The wire from Text to sink.Num was refused at the start, so this firing arrives nowhere and
  // the journal holds only the input from Flag.
  world.journal.handles.at("src")->Fire("Text", "x");
  EXPECT_EQ(world.journal.inputs, std::vector<std::string>{"sink.Any=true"});
  // The wire to a node of an unknown kind is dropped without a second message.
  GraphWorld other;
  ASSERT_TRUE(other.graphs.Start("bad_parts.xml"));
  EXPECT_THAT(other.AllProblems(), ::testing::Not(HasSubstr("bad_parts.xml:11")));
  // After the eleven listed problems in this file, the wire from Flag to sink.Any still works, and
  // delivers once.
  other.journal.handles.at("src")->Fire("Flag");
  EXPECT_EQ(other.journal.inputs, std::vector<std::string>{"sink.Any=true"});
}

}  // namespace
}  // namespace engine::graph
