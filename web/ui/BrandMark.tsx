import markUrl from "../../assets/images/cv-mark.svg";
import whiteMarkUrl from "../../assets/images/cv-mark-white.svg";

type BrandMarkProps = {
  /** "auto" follows the theme; "reverse" is for dark surfaces in either theme. */
  tone?: "auto" | "reverse";
  height?: number;
  wordmark?: boolean;
  className?: string;
};

export function BrandMark({ tone = "auto", height = 22, wordmark = true, className = "" }: BrandMarkProps) {
  const image = (src: string, visibility: string) => (
    <img src={src} alt="" aria-hidden="true" draggable={false} height={height} width={height} className={visibility} />
  );
  return (
    <span
      role="img"
      aria-label="Corvane"
      className={`inline-flex items-center ${className}`}
      style={{ gap: Math.round(0.42 * height) }}
    >
      {tone === "reverse" ? (
        image(whiteMarkUrl, "block")
      ) : (
        <>
          {image(markUrl, "block dark:hidden")}
          {image(whiteMarkUrl, "hidden dark:block")}
        </>
      )}
      {wordmark && (
        <span
          className={`font-semibold tracking-tight ${tone === "reverse" ? "text-white" : ""}`}
          style={{ fontSize: Math.round(0.82 * height), lineHeight: 1 }}
        >
          Corvane
        </span>
      )}
    </span>
  );
}
