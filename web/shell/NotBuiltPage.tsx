import { PageHeader } from "../ui";

/** Stands in for a page that is not part of the app yet. */
export function NotBuiltPage({ title }: { title: string }) {
  return (
    <PageHeader title={title}>
      <p>This page is not built yet.</p>
    </PageHeader>
  );
}
