/// <reference types="vite/client" />

/** The digest of the sources the page was built from (vite.config.ts); absent where the page is not built, as in its tests. */
declare const __PAGE_BUILD__: string | undefined;
