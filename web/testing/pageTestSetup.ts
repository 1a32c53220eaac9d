import { configure } from "@testing-library/react";

// A screen's query waits for what it looks for, up to this long. The default
// second is shorter than a lazy route takes to load while the machine runs
// other suites beside this one; the wait still ends as soon as the element shows.
configure({ asyncUtilTimeout: 10_000 });
